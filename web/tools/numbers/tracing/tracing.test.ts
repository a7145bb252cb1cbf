import { describe, expect, it } from 'vitest';
import { tracingGenerator } from '.';
import { tracingPages } from './tracingLayout';
import { CUSTOM_PAGE_LIMIT, leftOutSymbols, tracingChars } from './tracingParams';
import { tracingThemes } from './tracingTables';

const pagesOf = (over: Record<string, unknown>) => tracingPages({ ...tracingGenerator.defaultParams, ...over });

describe('tracing pages', () => {
  it('lays out the default copybook: 一 to 十, five per page, 82.5 pt cells from (50, 202.25)', () => {
    const pages = pagesOf({});
    expect(pages.map((page) => page.chars.join(''))).toEqual(['一二三四五', '六七八九十']);
    expect(pages[0]).toMatchObject({ side: 82.5, x: 50, y: 202.25, cols: 6 });
    expect(pages[0].lines).toHaveLength(5);
    expect(pages[0].theme).toBe(tracingThemes[7]);
    expect(pages[0].theme.title).toBe('秋日书香');
    expect(pages[1].theme.title).toBe('书法启蒙');
    expect(tracingGenerator.getPageCount(tracingGenerator.defaultParams as never)).toBe(2);
  });

  it('shrinks cells to the height for many lines, and sizes each page on its own', () => {
    const [full, short] = pagesOf({ preset: 'letters', rows: 8, linesPerChar: 3 });
    expect(full.lines).toHaveLength(24);
    expect(full.side).toBeCloseTo(527 / 24, 10);
    expect(full.lines.filter((line) => line.first)).toHaveLength(8);
    expect(full.lines.slice(0, 3).map((line) => [line.char, line.first])).toEqual([['A', true], ['A', false], ['A', false]]);
    // 26 letters: the fourth page holds two, whose six lines are limited by the width instead.
    const last = pagesOf({ preset: 'letters', rows: 8, linesPerChar: 3 })[3];
    expect(last.chars).toEqual(['Y', 'Z']);
    expect(last.side).toBe(495 / 6);
    expect(short.side).toBe(full.side);
  });

  it('reads custom text without whitespace of any kind, keeps repeats, and stops at the limit', () => {
    expect(tracingChars({ preset: 'custom', customChars: '妈 妈\n我' })).toEqual(['妈', '妈', '我']);
    expect(tracingChars({ preset: 'custom', customChars: '\t　爱\u3000你 ' })).toEqual(['爱', '你']);
    // Every character of a long text a parent types: 300 characters at 5 a page are 60 pages.
    const long = '春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。'.repeat(13).slice(0, 300);
    expect(tracingChars({ preset: 'custom', customChars: long })).toHaveLength(300);
    expect(tracingGenerator.getPageCount({ preset: 'custom', customChars: long, rows: 5 })).toBe(60);
    // A pasted book stops at a page count no practice reaches.
    const pasted = '春眠不觉晓，处处闻啼鸟。'.repeat(5000);
    expect(tracingChars({ preset: 'custom', customChars: pasted, rows: 5 })).toHaveLength(CUSTOM_PAGE_LIMIT * 5);
    expect(tracingGenerator.getPageCount({ preset: 'custom', customChars: pasted, rows: 5 })).toBe(CUSTOM_PAGE_LIMIT);
  });

  it('still gives one page of empty lines for an empty text', () => {
    const pages = pagesOf({ preset: 'custom', customChars: '  \n ' });
    expect(pages).toHaveLength(1);
    expect(pages[0].lines).toEqual([{ char: ' ', first: true }]);
  });

  it('changes only the page themes with the seed', () => {
    const a = pagesOf({ seed: 1 });
    const b = pagesOf({ seed: 2 });
    expect(b.map((page) => page.chars)).toEqual(a.map((page) => page.chars));
    expect(b.map((page) => page.side)).toEqual(a.map((page) => page.side));
    expect(b.map((page) => page.theme.title)).not.toEqual(a.map((page) => page.theme.title));
    expect(pagesOf({ seed: 0 }).map((page) => page.theme)).toEqual(a.map((page) => page.theme));
  });

  it.each([
    [{ rows: 0 }, 10],
    [{ rows: 'x', preset: 'nope' }, 2],
    [{ rows: 1e9 }, 1],
    [{ rows: 10 }, 1],
    [{ rows: Number.NaN, cols: -4, linesPerChar: 99 }, 2],
  ])('brings saved parameters %j into range before counting pages', (over, pages) => {
    const params = { ...tracingGenerator.defaultParams, ...over };
    expect(tracingGenerator.getPageCount(params as never)).toBe(pages);
    expect(tracingPages(params)).toHaveLength(pages);
    for (const page of tracingPages(params)) expect(Number.isFinite(page.side) && page.side > 0).toBe(true);
  });

  it('leaves the emoji of a custom text out of the copybook, and names them', () => {
    expect(tracingChars({ preset: 'custom', customChars: '我😀爱 👩‍👧 你❤️' })).toEqual(['我', '爱', '你']);
    expect(leftOutSymbols('我😀爱 👩‍👧 你❤️😀')).toEqual(['😀', '👩‍👧', '❤️']);
    expect(leftOutSymbols('abc 一二三')).toEqual([]);
  });
});
