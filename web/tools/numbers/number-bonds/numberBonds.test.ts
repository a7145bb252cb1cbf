import { describe, expect, it } from 'vitest';
import { countTopicKeys, countTopics } from '../../../catalogue/countPools';
import { numberBondsGenerator } from '.';
import { numberBondsLayout } from './bonds';
import { bondsPageLimit, bondsShownPages, readBondsParams } from './bondsParams';

const params = (over: Record<string, unknown> = {}) => ({ ...numberBondsGenerator.defaultParams, ...over });
const sums = (over: Record<string, unknown>, page = 0) =>
  numberBondsLayout(params(over), page).items.map((bond) => `${bond.total}=${bond.partLeft}+${bond.partRight}`);

describe('number bonds', () => {
  it('draws the known first page: topic space, four pictorial bonds with a picture each', () => {
    const { items, theme } = numberBondsLayout(params(), 0);
    expect(theme).toBe(countTopics.space);
    expect(sums({})).toEqual(['8=6+2', '6=5+1', '4=3+1', '3=1+2']);
    expect(items.every((bond) => bond.slug !== null && !bond.shown.top && !bond.shown.left && !bond.shown.right)).toBe(true);
    expect(new Set(items.map((bond) => bond.slug)).size).toBe(4);
  });

  it('prints the whole and one part in the numeric mode, leaving the other to fill', () => {
    const { items } = numberBondsLayout(params({ mode: 'numeric' }), 0);
    const printed = items.map((bond) => [bond.total, bond.shown.left ? bond.partLeft : bond.partRight]);
    const missing = items.map((bond) => (bond.shown.left ? bond.partRight : bond.partLeft));
    expect(printed).toEqual([[8, 6], [9, 7], [3, 2], [9, 3]]);
    expect(missing).toEqual([2, 2, 1, 6]);
    expect(items.every((bond) => bond.shown.top && bond.shown.left !== bond.shown.right && bond.slug === null)).toBe(true);
  });

  it('keeps every bond a whole of two positive parts in its range, wholes 11 to 20 only for numeric 20', () => {
    for (const [over, low, high] of [
      [{ mode: 'numeric', range: 20 }, 11, 20],
      [{ mode: 'numeric', range: 10 }, 3, 10],
      [{ mode: 'pictorial', range: 20 }, 3, 10],
    ] as const) {
      for (let seed = 1; seed <= 60; seed++) {
        for (const bond of numberBondsLayout(params({ ...over, seed, itemsPerPage: 6 }), seed % 3).items) {
          expect(bond.total).toBeGreaterThanOrEqual(low);
          expect(bond.total).toBeLessThanOrEqual(high);
          expect(bond.partLeft).toBeGreaterThanOrEqual(1);
          expect(bond.partRight).toBeGreaterThanOrEqual(1);
          expect(bond.partLeft + bond.partRight).toBe(bond.total);
        }
      }
    }
  });

  it('gives the sheet its count of pages, and the panel shows them capped by the pool', () => {
    const pages = (over: Record<string, unknown>) => numberBondsGenerator.getPageCount(params(over) as never);
    const shown = (over: Record<string, unknown>) => bondsShownPages(readBondsParams(params(over)));
    // The smallest pool has 13 pictures: four pages of four bonds, three of six.
    expect([pages({ count: 10 }), shown({ count: 10 })]).toEqual([10, 4]);
    expect([pages({ count: 10, itemsPerPage: 6 }), shown({ count: 10, itemsPerPage: 6 })]).toEqual([10, 3]);
    expect([pages({ count: 6, mode: 'numeric' }), shown({ count: 6, mode: 'numeric' })]).toEqual([6, 4]);
    expect([pages({ count: 2 }), shown({ count: 2 })]).toEqual([2, 2]);
    expect(shown({ count: 50, topic: 'food' })).toBe(Math.ceil(countTopics.food.pool.length / 4));
    expect(pages({ count: 0, itemsPerPage: 0, range: 7, topic: 'nope' })).toBe(1);
    expect(pages({ count: 1e9 })).toBe(100);
  });

  it('draws every page past the pool with whole bonds', () => {
    const last = numberBondsLayout(params({ count: 12 }), 11);
    expect(last.items).toHaveLength(4);
    expect(last.items.every((bond) => bond.slug)).toBe(true);
  });

  it('shows no picture twice on a page while the pool lasts', () => {
    for (const topic of ['random', ...countTopicKeys]) {
      for (let seed = 1; seed <= 8; seed++) {
        const count = bondsPageLimit(readBondsParams(params({ topic, seed, itemsPerPage: 6 })));
        for (let p = 0; p < count; p++) {
          const slugs = numberBondsLayout(params({ topic, seed, itemsPerPage: 6 }), p).items.map((bond) => bond.slug);
          expect(new Set(slugs).size, `${topic} seed ${seed} page ${p}`).toBe(slugs.length);
        }
      }
    }
  });
});
