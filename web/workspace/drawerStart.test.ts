import { afterEach, describe, expect, it, vi } from 'vitest';
import { prepareSheet } from '../kit/preparedSheet';
import { findGenerator } from '../tools';
import { drawerStartParams, prepareDrawer } from './drawerStart';

// Making a sheet ahead is the preview's business; here only what was asked for is seen.
vi.mock('../kit/preparedSheet', () => ({ PREPARED_SHEET_KEEP_MS: 30_000, prepareSheet: vi.fn() }));

const arithmetic = findGenerator('arithmetic')!;
afterEach(() => vi.restoreAllMocks());

describe('drawerStartParams', () => {
  it('starts a template without saved parameters from its defaults with a fresh seed', () => {
    const start = drawerStartParams(arithmetic, undefined, 0x3_0042);
    expect(start).toEqual({ params: { ...arithmetic.defaultParams, seed: 0x42 }, unreadable: false });
  });

  it('keeps every saved value the generator accepts, seed included', () => {
    const saved = { ...arithmetic.defaultParams, seed: 40_000, pages: 12, perPage: 30, difficulty: 'hard', ops: ['*'] };
    expect(drawerStartParams(arithmetic, saved, 7)).toEqual({ params: saved, unreadable: false });
  });

  it.each([
    ['runaway pages', { pages: 1e9 }, { pages: 20 }],
    ['a count below one', { pages: 0, perPage: -4 }, { pages: 1, perPage: 1 }],
    ['an unknown level', { difficulty: 'extreme' }, { difficulty: 'medium' }],
    ['a missing seed (laid over the defaults)', { pages: 2 }, { pages: 2, seed: 1 }],
    ['a seed that is not a number', { seed: 'abc' }, { seed: 1 }],
  ])('brings %s into range over the defaults', (_, saved, expected) => {
    const { params, unreadable } = drawerStartParams(arithmetic, saved);
    expect(unreadable).toBe(false);
    expect(params).toMatchObject(expected);
    expect(Object.keys(params).sort()).toEqual(Object.keys(arithmetic.defaultParams).sort());
  });

  it.each([[[1, 2]], ['text'], [42]])('calls a record holding %j unreadable and starts afresh', (saved) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const start = drawerStartParams(arithmetic, saved, 0x5);
    expect(start).toEqual({ params: { ...arithmetic.defaultParams, seed: 5 }, unreadable: true });
    expect(console.warn).toHaveBeenCalledWith('[drawer] saved_params_unreadable code=arithmetic');
  });
});

describe('a drawer opened on a template just pointed at', () => {
  it('starts with the parameters its sheet was made ahead for, once, and only for that template', () => {
    prepareDrawer('arithmetic', 0x1_0011);
    const [[generatePdf, made]] = vi.mocked(prepareSheet).mock.calls;
    expect(generatePdf).toBe(arithmetic.generatePdf);
    expect(made).toEqual({ ...arithmetic.defaultParams, seed: 0x11 });
    // Another template does not take them; this one does, a moment later; the next opening is fresh.
    expect(drawerStartParams(findGenerator('sudoku')!, undefined, 0x1_0012).params.seed).not.toBe(0x11);
    expect(drawerStartParams(arithmetic, undefined, 0x1_0200).params).toEqual(made);
    expect(drawerStartParams(arithmetic, undefined, 0x1_0300).params.seed).toBe(0x300);
  });

  it('starts afresh when the pointing was too long ago, or the record has parameters of its own', () => {
    prepareDrawer('arithmetic', 0x4_0021);
    expect(drawerStartParams(arithmetic, undefined, 0x4_0021 + 30_000).params.seed).not.toBe(0x21);
    prepareDrawer('arithmetic', 0x5_0031);
    const saved = { ...arithmetic.defaultParams, seed: 9 };
    expect(drawerStartParams(arithmetic, saved, 0x5_0032).params).toEqual(saved);
  });
});
