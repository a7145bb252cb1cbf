import { describe, expect, it } from 'vitest';
import { dotQuantityMatchGenerator } from '.';
import { dotQuantityMatchPage, dotQuantityMatchPageLimit } from './dotQuantityMatchPage';
import { dotQuantityMatchParams } from './dotQuantityMatchParams';

const params = (over: Record<string, unknown> = {}) => dotQuantityMatchParams.read({ ...dotQuantityMatchParams.defaults, ...over });

describe('dot-quantity-match pages', () => {
  it('shows each count once on each side and pairs every group with its dots', () => {
    for (let seed = 1; seed <= 500; seed++) {
      const p = params({ seed, rows: [4, 5, 6][seed % 3], maxCount: seed % 2 ? 6 : 9 });
      const page = dotQuantityMatchPage(p, seed % 5);
      expect(new Set(page.leftCounts).size).toBe(p.rows);
      expect([...page.rightCounts].sort()).toEqual([...page.leftCounts].sort());
      expect(new Set(page.leftSlugs).size).toBe(p.rows);
      page.leftCounts.forEach((count, i) => expect(page.rightCounts[page.match[i]]).toBe(count));
    }
  });

  it('walks a fixed topic without repeats across pages', () => {
    const p = params({ seed: 8, topic: 'body', rows: 5 });
    const pages = [0, 1, 2].flatMap((e) => dotQuantityMatchPage(p, e).leftSlugs);
    expect(new Set(pages).size).toBe(15);
  });

  it('counts pages as asked, limiting the panel by every picture for random', () => {
    expect(dotQuantityMatchGenerator.getPageCount(params({ count: 12 }))).toBe(12);
    expect(dotQuantityMatchPageLimit(params({ topic: 'random', rows: 4 }))).toBe(247);
    expect(dotQuantityMatchPageLimit(params({ topic: 'pets', rows: 5 }))).toBe(6);
  });
});
