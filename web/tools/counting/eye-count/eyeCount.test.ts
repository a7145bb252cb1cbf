import { describe, expect, it } from 'vitest';
import { eyeCountGenerator } from '.';
import { eyeCountPage, eyeCountPageCount, eyeCountPageLimit } from './eyeCountPage';
import { eyeCountParams } from './eyeCountParams';

const params = (over: Record<string, unknown> = {}) => eyeCountParams.read({ ...eyeCountParams.defaults, ...over });

describe('eye-count pages', () => {
  it('offers the count among two distinct near misses, never below 1, once each', () => {
    for (let seed = 1; seed <= 500; seed++) {
      const p = params({ seed, maxCount: [5, 7, 9][seed % 3], rows: [6, 8, 10][seed % 3] });
      const page = eyeCountPage(p, seed % 3);
      expect(page.rows).toHaveLength(p.rows);
      expect(new Set(page.slugs).size).toBe(p.rows);
      for (const row of page.rows) {
        expect(row.count >= 1 && row.count <= p.maxCount).toBe(true);
        expect(new Set(row.choices).size).toBe(3);
        expect(row.choices[row.answerIndex]).toBe(row.count);
        expect(row.choices.filter((n) => n === row.count)).toHaveLength(1);
        for (const n of row.choices) expect(n >= 1 && Math.abs(n - row.count) <= 2).toBe(true);
        // With a count of 1 the near misses can only be 2 and 3.
        if (row.count === 1) expect([...row.choices].sort()).toEqual([1, 2, 3]);
      }
    }
  });

  it('stops at the pages a pool fills, and labels pages against that number', () => {
    // 4 pages asked, 10 rows a page, 25 pictures in the family topic: 3 pages.
    const family = params({ topic: 'family', rows: 10, count: 4 });
    expect(eyeCountPageLimit(family)).toBe(3);
    expect(eyeCountGenerator.getPageCount(family)).toBe(3);
    expect(eyeCountGenerator.getPageCount(params({ topic: 'random', rows: 6, count: 200 }))).toBe(165);
    expect(eyeCountGenerator.getPageCount(params({ topic: 'no-such-topic', rows: 6, count: 1e9 }))).toBe(165);
    expect(eyeCountPageCount(params())).toBe(4);
  });

  it('reshuffles its pool on every page and keeps pages stable for a seed', () => {
    const p = params({ seed: 31, topic: 'fruits' });
    expect(eyeCountPage(p, 1)).toEqual(eyeCountPage({ ...p, withAnswer: true }, 1));
    expect(eyeCountPage(p, 1).slugs).not.toEqual(eyeCountPage(p, 2).slugs);
  });
});
