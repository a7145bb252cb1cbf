import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../../kit/random';
import { arithmeticGenerator } from '.';
import { readArithmeticParams } from './arithmeticParams';
import { arithmeticPictureSlugs, arithmeticThemeOfPage, problemCell } from './arithmeticPdf';
import { arithmeticThemes } from './arithmeticThemes';
import { makeProblem, makeProblemPages, type ArithmeticProblem } from './problems';

const text = (p: ArithmeticProblem) => `${p.a} ${p.op} ${p.b}`;
const params = (over: Record<string, unknown> = {}) => readArithmeticParams({ ...arithmeticGenerator.defaultParams, ...over });

describe('arithmetic problems', () => {
  it('gives the known first problems and page themes for the default sheet', () => {
    const [first] = makeProblemPages(params());
    expect(first.slice(0, 6).map(text)).toEqual(['0 - 0', '20 - 5', '15 - 6', '9 - 4', '8 + 3', '10 + 0']);
    expect(first.slice(0, 6).every((p) => p.blank === 'result')).toBe(true);
    expect(arithmeticThemeOfPage(1, 0)).toBe(arithmeticThemes[37]);
    expect(arithmeticThemeOfPage(1, 0).title).toBe('雨后彩虹');
    expect(arithmeticThemeOfPage(1, 1).title).toBe('彩虹乐园');
  });

  it('is repeatable, counts seed 0 as 1, and changes with the seed or the order of operations', () => {
    const sheet = (over: Record<string, unknown>) => JSON.stringify(makeProblemPages(params(over)));
    expect(sheet({ seed: 9 })).toBe(sheet({ seed: 9 }));
    expect(sheet({ seed: 0 })).toBe(sheet({ seed: 1 }));
    expect(sheet({ seed: 2 })).not.toBe(sheet({ seed: 1 }));
    expect(sheet({ ops: ['-', '+'] })).not.toBe(sheet({ ops: ['+', '-'] }));
  });

  it('keeps earlier pages when pages are added', () => {
    const five = makeProblemPages(params({ pages: 5 }));
    const seven = makeProblemPages(params({ pages: 7 }));
    expect(seven.slice(0, 5)).toEqual(five);
    expect(seven).toHaveLength(7);
    expect(seven.every((page) => page.length === 20)).toBe(true);
  });

  it.each([
    ['easy', 10],
    ['medium', 20],
    ['hard', 100],
  ])('stays within the %s range, never negative, factors 1-9', (difficulty, max) => {
    const pages = makeProblemPages(params({ difficulty, ops: ['+', '-', '*'], pages: 20, perPage: 30, seed: 4321 }));
    for (const p of pages.flat()) {
      if (p.op === '+') expect(p.ans).toBeLessThanOrEqual(max);
      if (p.op === '-') expect(p.ans).toBeGreaterThanOrEqual(0);
      if (p.op === '*') {
        expect(p.a).toBeGreaterThanOrEqual(1);
        expect(p.a).toBeLessThanOrEqual(9);
        expect(p.b).toBeLessThanOrEqual(9);
      }
      expect(p.ans).toBe(p.op === '+' ? p.a + p.b : p.op === '-' ? p.a - p.b : p.a * p.b);
    }
  });

  it('draws three numbers per problem in classic mode and four in mixed mode', () => {
    for (const [mode, draws] of [['classic', 3], ['mixed', 4]] as const) {
      let count = 0;
      const random = seededRandom(5);
      makeProblem(() => (count++, random()), 20, ['+'], mode);
      expect(count).toBe(draws);
    }
  });

  it('puts the mixed blank on the result about half the time and on each operand a quarter', () => {
    const all = makeProblemPages(params({ blankMode: 'mixed', pages: 20, perPage: 30, seed: 99 })).flat();
    const share = (blank: string) => all.filter((p) => p.blank === blank).length / all.length;
    expect(share('result')).toBeCloseTo(0.5, 1);
    expect(share('right')).toBeCloseTo(0.25, 1);
    expect(share('left')).toBeCloseTo(0.25, 1);
  });

  it('draws additions only when no operation is ticked', () => {
    const all = makeProblemPages(params({ ops: [], pages: 2 })).flat();
    expect(all.every((p) => p.op === '+')).toBe(true);
  });
});

describe('arithmetic layout and record', () => {
  it('lays 30 problems in 8 rows of 64 points and 10 in 3 rows', () => {
    expect(problemCell(0, 30).rowHeight).toBe(64);
    expect(problemCell(29, 30)).toMatchObject({ x0: 40 + 128.75, yc: 677 - 7 * 64 - 32 });
    expect(problemCell(0, 10).rowHeight).toBeCloseTo(512 / 3);
  });

  it('preloads the 117 distinct theme pictures', () => {
    expect(arithmeticPictureSlugs()).toHaveLength(117);
  });

  it('counts pages as given, and saved records within range', () => {
    const count = arithmeticGenerator.getPageCount;
    expect(count(arithmeticGenerator.defaultParams as never)).toBe(5);
    expect(count({ pages: 13 })).toBe(13);
    for (const pages of [Number.NaN, -3, 0, Infinity, 'many', 1e9]) {
      const n = count({ pages } as never);
      expect(Number.isInteger(n) && n >= 1 && n <= 20).toBe(true);
    }
  });
});
