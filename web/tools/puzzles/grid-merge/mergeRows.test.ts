import { describe, expect, it } from 'vitest';
import { countTopics, pickCountTopic } from '../../../catalogue/countPools';
import { gridMergePageLimit, readGridMergeParams } from './gridMergeParams';
import { mergeRowGeometry } from './gridMergePdf';
import { makeMergeRows } from './mergeRows';

const cells = (grid: boolean[]) => grid.flatMap((on, i) => (on ? [i] : []));

describe('grid merge rows', () => {
  it('seed 1, page 1: the stated rows and the space topic', () => {
    const [first, second] = makeMergeRows(readGridMergeParams({ seed: 1 }), 0);
    expect([cells(first.a), cells(first.b), cells(first.merged)]).toEqual([
      [2, 5, 7, 8],
      [3, 4, 5, 7],
      [2, 3, 4, 5, 7, 8],
    ]);
    expect([cells(second.a), cells(second.b)]).toEqual([
      [1, 4, 7],
      [5, 6],
    ]);
    expect(pickCountTopic((1 * 7919 + 0) * 37 + 0, 'random')).toBe(countTopics.space);
  });

  it('gives A and B two to four cells each and C their union, never the full grid, over many pages', () => {
    for (let seed = 1; seed <= 200; seed++) {
      for (const row of makeMergeRows(readGridMergeParams({ seed, rows: 6 }), seed % 4)) {
        expect(cells(row.a).length).toBeGreaterThanOrEqual(2);
        expect(cells(row.a).length).toBeLessThanOrEqual(4);
        expect(cells(row.b).length).toBeGreaterThanOrEqual(2);
        expect(cells(row.b).length).toBeLessThanOrEqual(4);
        expect(row.merged).toEqual(row.a.map((on, i) => on || row.b[i]));
        expect(cells(row.merged).length).toBeLessThan(9);
      }
    }
  });

  it('limits the slider to 16 pages for 4 rows and keeps a larger saved count', () => {
    expect([4, 5, 6].map(gridMergePageLimit)).toEqual([16, 20, 20]);
    expect(readGridMergeParams({ rows: 4, count: 20 }).count).toBe(20);
    expect(readGridMergeParams({ rows: 7, color: 'black', count: -3 })).toMatchObject({ rows: 5, color: 'orange', count: 1 });
  });

  it('keeps every row of grids inside the band, one under the other', () => {
    for (const rows of [4, 5, 6]) {
      let previousBottom = 675;
      for (let i = 0; i < rows; i++) {
        const { side, bottom } = mergeRowGeometry(rows, i);
        expect(bottom + side).toBeLessThanOrEqual(previousBottom);
        expect(bottom).toBeGreaterThanOrEqual(110);
        previousBottom = bottom;
      }
    }
  });
});
