import { describe, expect, it, vi } from 'vitest';
import { allCountTopicSlugs, countTopics, pickCountTopic } from '../../../catalogue/countPools';
import { seededRandom } from '../../../kit/random';
import { circleTargetGenerator } from '.';
import { circleTargetPage, circleTargetPageLimit, distractorPool, groupBoxes, scatterNonOverlapping, targetName } from './circleTargetPage';
import { circleTargetParams } from './circleTargetParams';
import { headerSize, headerText } from './circleTargetPdf';

const params = (over: Record<string, unknown> = {}) => circleTargetParams.read({ ...circleTargetParams.defaults, ...over });

/** No two pictures closer than 2.05 radii, centre to centre. */
function expectApart(items: readonly { cx: number; cy: number; r: number; slug: string }[]): void {
  for (let i = 0; i < items.length; i++) {
    for (let j = i + 1; j < items.length; j++) {
      const gap = Math.hypot(items[i].cx - items[j].cx, items[i].cy - items[j].cy);
      expect(gap, `${items[i].slug} / ${items[j].slug}`).toBeGreaterThanOrEqual(2.05 * items[i].r - 1e-9);
    }
  }
}

describe('circle-target groups', () => {
  it.each([
    [2, 495, 298, 30],
    [4, 240.5, 299, 30],
    [6, 241.5, 196, 24],
  ])('%d groups: boxes of %d × %d and pictures of radius %d', (groupsPerPage, w, h, r) => {
    const boxes = groupBoxes(groupsPerPage);
    expect(boxes).toHaveLength(groupsPerPage);
    for (const box of boxes) expect([box.w, box.h]).toEqual([w, h]);
    expect(boxes[0]).toMatchObject({ x: 50, y: 712 - h });
    const page = circleTargetPage(params({ groupsPerPage, seed: 5 }), 0);
    for (const group of page.groups) for (const item of group.items) expect(item.r).toBe(r);
  });

  it('lists targets of its own topic, never among the distractors, each picture once a page', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    for (let seed = 1; seed <= 500; seed++) {
      const p = params({ seed, groupsPerPage: [2, 4, 6][seed % 3], topic: seed % 4 === 0 ? 'pets' : 'random' });
      const page = circleTargetPage(p, seed % 3);
      expect(page.theme).toBe(page.groups[0].theme);
      for (const group of page.groups) {
        const targets = group.items.filter((item) => item.isTarget).map((item) => item.slug);
        expect([...targets].sort()).toEqual([...group.targetSlugs].sort());
        for (const slug of targets) expect(group.theme.pool).toContain(slug);
        for (const item of group.items.filter((i) => !i.isTarget)) {
          expect(group.targetSlugs).not.toContain(item.slug);
          expect(group.theme.pool.includes(item.slug) && group.targetSlugs.includes(item.slug)).toBe(false);
        }
        for (const item of group.items) {
          expect(item.cx - item.r).toBeGreaterThanOrEqual(group.box.x + 8 - 1e-9);
          expect(item.cx + item.r).toBeLessThanOrEqual(group.box.x + group.box.w - 8 + 1e-9);
          expect(item.cy + item.r).toBeLessThanOrEqual(group.box.y + group.box.h - group.bandHeight - 4 + 1e-9);
        }
      }
      // The smallest pool (13 gestures) cannot fill six groups of three without a repeat.
      if (p.topic === 'random') expect(new Set(page.slugs).size).toBe(page.slugs.length);
    }
    warn.mockRestore();
  });

  it('gives each group of a random page the topic of its own seed mix', () => {
    const p = params({ seed: 1, groupsPerPage: 6 });
    const page = circleTargetPage(p, 0);
    page.groups.forEach((group, o) => expect(group.theme).toBe(pickCountTopic(7919 * 37 + o * 101, 'random')));
    expect(new Set(page.groups.map((group) => group.theme)).size).toBeGreaterThan(1);
  });

  it('lays a group the tries cannot scatter on a grid, with a warning: nothing overlaps, nothing leaves the box', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const box = { x: 0, y: 0, w: 80, h: 80 };
    const items = Array.from({ length: 10 }, (_, i) => ({ slug: `s${i}`, isTarget: i < 5 }));
    const placed = scatterNonOverlapping(items, seededRandom(3), box, 80);
    expect(placed).toHaveLength(10);
    expect(warn).toHaveBeenCalledWith(expect.stringMatching(/^\[circle-target\] scatter fallback slug=s\d tries=6000$/));
    expectApart(placed);
    for (const item of placed) {
      expect(item.cx - item.r).toBeGreaterThanOrEqual(box.x + 8 - 1e-9);
      expect(item.cx + item.r).toBeLessThanOrEqual(box.x + box.w - 8 + 1e-9);
      expect(item.cy - item.r).toBeGreaterThanOrEqual(box.y + 8 - 1e-9);
      expect(item.cy + item.r).toBeLessThanOrEqual(80 + 1e-9);
    }
    warn.mockRestore();
  });

  it('never draws two pictures of a group over each other, on any page', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    for (let seed = 1; seed <= 700; seed++) {
      for (const groupsPerPage of [2, 4, 6]) {
        const page = circleTargetPage(params({ seed, groupsPerPage }), seed % 3);
        for (const group of page.groups) expectApart(group.items);
      }
    }
    warn.mockRestore();
  });

  it('builds distractor lists from the other 28 topics, each picture once', () => {
    const pool = distractorPool('fruits');
    expect(new Set(pool).size).toBe(pool.length);
    for (const slug of countTopics.fruits.pool) if (!countTopics.vegetables.pool.includes(slug)) expect(pool).not.toContain(slug);
    expect(pool).toContain('mushroom');
  });
});

describe('circle-target headers and pages', () => {
  it('names targets from its own table, else by the general Chinese name, never by slug', () => {
    expect(targetName('turtle')).toBe('乌龟');
    expect(targetName('drum')).toBe('小鼓');
    expect(targetName('dung-beetle')).toBe('屎壳郎');
    for (const slug of allCountTopicSlugs()) expect(targetName(slug), slug).toMatch(/[\u4e00-\u9fff]/);
    expect(headerText(['apple', 'turtle'], true)).toBe('圈出：苹果、乌龟');
    expect(headerText(['apple', 'turtle'], false)).toBe('Circle: apple, turtle');
  });

  it('shrinks a long header by half points, never below 7', () => {
    expect(headerSize((size) => size * 10, 14, 200)).toBe(14);
    expect(headerSize((size) => size * 20, 14, 200)).toBe(10);
    expect(headerSize(() => 1000, 14, 200)).toBe(7);
  });

  it('draws no more pages than the pool fills, numbered against that', () => {
    expect(circleTargetPageLimit(params({ topic: 'random', groupsPerPage: 2 }))).toBe(3);
    expect(circleTargetGenerator.getPageCount(params({ topic: 'random', groupsPerPage: 2, count: 9 }))).toBe(3);
    expect(circleTargetGenerator.getPageCount(params({ topic: 'household', groupsPerPage: 6, count: 9 }))).toBe(9);
    expect(circleTargetGenerator.getPageCount(params())).toBe(4);
  });
});
