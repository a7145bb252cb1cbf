import { describe, expect, it } from 'vitest';
import { crossOutGenerator } from '.';
import { crossOutPage, crossOutPageLimit } from './crossOutPage';
import { crossOutParams } from './crossOutParams';
import { crossOutGridGeometry } from './crossOutPdf';

const params = (over: Record<string, unknown> = {}) => crossOutParams.read({ ...crossOutParams.defaults, ...over });
const tally = (grid: number[][]) => grid.flat().reduce<Record<number, number>>((acc, kind) => ({ ...acc, [kind]: (acc[kind] ?? 0) + 1 }), {});

describe('cross-out pages', () => {
  it.each([
    ['5x6', 1, 5, 6, { 0: 11 }],
    ['6x7', 1, 6, 7, { 0: 15 }],
    ['7x8', 1, 7, 8, { 0: 20 }],
    ['5x6', 2, 5, 6, { 0: 8, 1: 7 }],
    ['6x7', 2, 6, 7, { 0: 11, 1: 10 }],
    ['7x8', 2, 7, 8, { 0: 14, 1: 14 }],
  ])('%s with %d target kinds: %d × %d cells and the target counts', (grid, targetKinds, cols, rows, targets) => {
    const page = crossOutPage(params({ grid, targetKinds, kinds: 5, seed: 9 }), 1);
    expect(page.grid).toHaveLength(rows);
    expect(page.grid.every((line) => line.length === cols)).toBe(true);
    const counts = tally(page.grid);
    for (const [kind, n] of Object.entries(targets)) expect(counts[Number(kind)]).toBe(n);
  });

  it('fills the other cells with the single remaining kind when 3 kinds have 2 targets', () => {
    const counts = tally(crossOutPage(params({ grid: '7x8', kinds: 3, targetKinds: 2 }), 0).grid);
    expect(counts).toEqual({ 0: 14, 1: 14, 2: 28 });
  });

  it('shows distinct kinds of the one topic, never repeating them between pages of a fixed topic', () => {
    for (let seed = 1; seed <= 500; seed++) {
      const page = crossOutPage(params({ seed, kinds: [3, 4, 5][seed % 3] }), seed % 4);
      expect(new Set(page.slugs).size).toBe(page.slugs.length);
      expect(page.theme.pool).toEqual(expect.arrayContaining(page.slugs));
    }
    const p = params({ topic: 'toys', kinds: 5 });
    const six = [0, 1, 2, 3, 4, 5].flatMap((e) => crossOutPage(p, e).slugs);
    expect(new Set(six).size).toBe(30);
  });

  it('sizes square cells as large as the grid area allows', () => {
    expect(crossOutGridGeometry(5, 6).side).toBeCloseTo(93.33, 2);
    expect(crossOutGridGeometry(6, 7).side).toBe(80);
    expect(crossOutGridGeometry(7, 8).side).toBe(70);
  });

  it('counts pages as asked, and limits the panel by the first page topic', () => {
    expect(crossOutGenerator.getPageCount(params({ count: 6 }))).toBe(6);
    expect(crossOutPageLimit(params({ topic: 'hand-gestures', kinds: 3 }))).toBe(5);
    expect(params({ grid: '9x9' }).grid).toBe('6x7');
  });
});
