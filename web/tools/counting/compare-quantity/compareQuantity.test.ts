import { describe, expect, it } from 'vitest';
import { countTopics, pickCountTopic } from '../../../catalogue/countPools';
import { compareQuantityGenerator } from '.';
import { comparePageLimit, compareQuantityPage } from './compareQuantityPage';
import { compareQuantityParams } from './compareQuantityParams';

const params = (over: Record<string, unknown> = {}) => compareQuantityParams.read({ ...compareQuantityParams.defaults, ...over });

describe('compare-quantity pages', () => {
  it('never shows equal counts, and marks the side with more (or fewer)', () => {
    for (let seed = 1; seed <= 500; seed++) {
      for (const mode of ['more', 'less'] as const) {
        const p = params({ seed, mode, maxCount: [5, 7, 9][seed % 3], rows: [4, 5, 6][seed % 3] });
        for (const row of compareQuantityPage(p, seed % 4).rows) {
          expect(row.leftCount).not.toBe(row.rightCount);
          for (const n of [row.leftCount, row.rightCount]) expect(n >= 1 && n <= p.maxCount).toBe(true);
          const leftWins = mode === 'more' ? row.leftCount > row.rightCount : row.leftCount < row.rightCount;
          expect(row.answerSide).toBe(leftWins ? 'left' : 'right');
        }
      }
    }
  });

  it('never puts a picture twice on a page, and walks a fixed topic without repeats across pages', () => {
    for (let seed = 1; seed <= 500; seed++) {
      const page = compareQuantityPage(params({ seed, rows: 6, topic: seed % 2 ? 'random' : 'hand-gestures' }), seed % 5);
      expect(new Set(page.slugs).size).toBe(page.slugs.length);
    }
    const p = params({ seed: 3, topic: 'school', rows: 5 });
    const firstThree = [0, 1, 2].flatMap((e) => compareQuantityPage(p, e).slugs);
    expect(new Set(firstThree).size).toBe(30);
    expect(firstThree.every((slug) => countTopics.school.pool.includes(slug))).toBe(true);
  });

  it('takes the items of a random sheet from another mix than the decoration', () => {
    // Page 2 of seed 1: items from the mix 7919 × 37 + 101, decoration from (7919 + 131) × 37 + 101.
    const page = compareQuantityPage(params({ seed: 1 }), 1);
    const itemTopic = pickCountTopic(7919 * 37 + 101, 'random');
    const decoration = pickCountTopic((7919 + 131) * 37 + 101, 'random');
    expect(itemTopic).not.toBe(decoration);
    expect(page.slugs.every((slug) => itemTopic.pool.includes(slug))).toBe(true);
    expect(page.theme).toBe(decoration);
  });

  it('is the same page for the same parameters, and the answer flag changes no content', () => {
    const p = params({ seed: 4242 });
    expect(compareQuantityPage(p, 2)).toEqual(compareQuantityPage({ ...p, withAnswer: true }, 2));
    expect(compareQuantityPage(params({ seed: 0 }), 1)).toEqual(compareQuantityPage(params({ seed: 1 }), 1));
    expect(compareQuantityPage(params({ seed: 2 }), 1)).not.toEqual(compareQuantityPage(params({ seed: 1 }), 1));
  });
});

describe('compare-quantity record', () => {
  it('counts pages as the count says, within range for saved records', () => {
    const count = compareQuantityGenerator.getPageCount;
    expect(count(compareQuantityGenerator.defaultParams as never)).toBe(4);
    expect(count({ count: 9, topic: 'food' })).toBe(9);
    for (const bad of [Number.NaN, -3, 0, Infinity, 'many', 1e9]) {
      const n = count({ count: bad } as never);
      expect(Number.isInteger(n) && n >= 1 && n <= 250).toBe(true);
    }
  });

  it('limits the panel to the pages one pool fills: the smallest pool for random', () => {
    expect(comparePageLimit(params({ topic: 'random', rows: 5 }))).toBe(2);
    expect(comparePageLimit(params({ topic: 'food', rows: 4 }))).toBe(10);
  });

  it('brings saved choices to the nearest end, or back to the default when between choices', () => {
    expect(params({ rows: 7, maxCount: 6, mode: 'most', topic: 'dragons' })).toMatchObject({ rows: 6, maxCount: 7, mode: 'more', topic: 'random' });
    expect(params({ rows: '4', maxCount: 5.5 })).toMatchObject({ rows: 4, maxCount: 5 });
  });
});
