import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../../kit/random';
import { readNumberTrailParams } from './numberTrailParams';
import { numberTrailTopics } from './numberTrailTopics';
import { makeTrailPage, scatterPoints, trailBoard, trailBoardGeometry } from './trail';

describe('number trail pages', () => {
  it('seed 1, random topic, 5 pictures, 6 boards: the stated topics, legends and board seeds', () => {
    const params = readNumberTrailParams({ seed: 1 });
    const pages = [0, 1, 2].map((p) => makeTrailPage(params, p));
    expect(pages.map((page) => page.theme.key)).toEqual(['sea-creatures', 'school', 'drinks']);
    expect(pages[0].legend).toEqual(['clownfish', 'spiral-shell', 'turtle', 'spouting-whale', 'octopus']);
    expect(pages[1].legend).toEqual(['abacus', 'paintbrush', 'ruler', 'globe', 'scissors']);
    expect(pages[0].boardSeeds).toEqual([0, 1, 2, 3, 4, 5].map((b) => 7919 * 1009 + 17 + 37 * b));
  });

  it('a fixed topic draws every page from its own pool, without a picture twice in a legend', () => {
    for (const topic of numberTrailTopics) {
      for (const trailLength of [3, 6]) {
        const params = readNumberTrailParams({ topic: topic.key, trailLength, seed: 99 });
        for (let p = 0; p < 10; p++) {
          const { theme, legend } = makeTrailPage(params, p);
          expect(theme.key).toBe(topic.key);
          expect(new Set(legend).size).toBe(trailLength);
          for (const slug of legend) expect(topic.pool).toContain(slug);
        }
      }
    }
  });

  it('sizes the pictures by the boards per page: 38 for six boards of five, and 5 of a 3 × 2 grid kept', () => {
    expect(trailBoardGeometry(6, 5).side).toBe(38);
    const box = { x: 0, y: 0, w: 194.5, h: 101 };
    const points = scatterPoints(box, 38, 5, seededRandom(3));
    expect(points).toHaveLength(5);
    // Each point stays in its own cell of the 3 × 2 grid, so no two share one.
    const cells = points.map(([x, y]) => `${Math.floor(x / (box.w / 3))},${Math.floor(y / (box.h / 2))}`);
    expect(new Set(cells).size).toBe(5);
  });

  it.each([4, 6, 9] as const)('keeps every picture of %i boards inside its board', (boards) => {
    const params = readNumberTrailParams({ boards, trailLength: 6, seed: 5 });
    const page = makeTrailPage(params, 0);
    for (let k = 0; k < boards; k++) {
      const { cell, points, side } = trailBoard(page, k, boards, 6);
      for (const [x, y] of points) {
        expect(x - side / 2).toBeGreaterThanOrEqual(cell.x + 7);
        expect(x + side / 2).toBeLessThanOrEqual(cell.x + cell.w - 7);
        expect(y - side / 2).toBeGreaterThanOrEqual(cell.y + 7);
        expect(y + side / 2).toBeLessThanOrEqual(cell.y + cell.h - 7);
      }
    }
  });

  it('reads unknown boards, lengths and topics as the defaults', () => {
    expect(readNumberTrailParams({ boards: 5, trailLength: 10, topic: 'dragons', count: 0 })).toMatchObject({
      boards: 6,
      trailLength: 5,
      topic: 'random',
      count: 1,
    });
  });
});
