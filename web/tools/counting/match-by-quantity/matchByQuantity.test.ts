import { describe, expect, it } from 'vitest';
import { matchByQuantityGenerator } from '.';
import { matchByQuantityPage, matchByQuantityPageLimit } from './matchByQuantityPage';
import { matchByQuantityParams } from './matchByQuantityParams';

const params = (over: Record<string, unknown> = {}) => matchByQuantityParams.read({ ...matchByQuantityParams.defaults, ...over });

describe('match-by-quantity pages', () => {
  it('gives each row its own count and pairs it with the one right row of that count', () => {
    for (let seed = 1; seed <= 500; seed++) {
      const p = params({ seed, rows: [4, 5, 6][seed % 3], maxCount: [5, 7, 9][seed % 3] });
      const page = matchByQuantityPage(p, seed % 4);
      const counts = page.left.map((group) => group.count);
      expect(new Set(counts).size).toBe(p.rows);
      expect(new Set(page.slugs).size).toBe(p.rows * 2);
      page.left.forEach((group, i) => {
        expect(page.right[page.match[i]].count).toBe(group.count);
        expect(page.right.filter((right) => right.count === group.count)).toHaveLength(1);
        expect(group.count >= 1 && group.count <= p.maxCount).toBe(true);
      });
    }
  });

  it('offers no more rows than counts: 6 rows with counts up to 5 make 5 rows', () => {
    const p = params({ rows: 6, maxCount: 5 });
    expect(p.rows).toBe(5);
    const page = matchByQuantityPage(p, 0);
    expect(page.left).toHaveLength(5);
    expect(new Set(page.left.map((group) => group.count))).toEqual(new Set([1, 2, 3, 4, 5]));
    expect(matchByQuantityGenerator.getPageCount({ rows: 6, maxCount: 5, count: 3 })).toBe(3);
  });

  it('limits the panel by two pictures a row of one pool', () => {
    expect(matchByQuantityPageLimit(params({ topic: 'random', rows: 4 }))).toBe(2);
    expect(matchByQuantityPageLimit(params({ topic: 'household', rows: 4 }))).toBe(11);
  });
});
