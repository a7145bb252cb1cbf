import { describe, expect, it, vi } from 'vitest';
import type { WorksheetGenerator } from '../kit/generator';
import { answerParams, drawerPageCount, hasNumericSeed, localDateString, newSeed, reseedParams } from './sheetParams';

describe('newSeed', () => {
  it.each([
    [0x1_0000, 1],
    [0, 1],
    [0x1_2345, 0x2345],
    [0xffff, 65535],
    [1_700_000_000_000, 1_700_000_000_000 % 65536],
  ])('time %i gives seed %i', (now, seed) => {
    expect(newSeed(now)).toBe(seed);
  });
});

describe('reseedParams', () => {
  it('replaces any seed value with a fresh one and leaves the original alone', () => {
    const saved = { seed: 'x', pages: 5 };
    const next = reseedParams(saved, 0x2_0007);
    expect(next).toEqual({ seed: 7, pages: 5 });
    expect(saved.seed).toBe('x');
  });

  it.each([[{ pages: 5 }], [null], [[1, 2]], ['text']])('leaves %j unchanged', (params) => {
    expect(reseedParams(params, 99)).toBe(params);
  });
});

describe('hasNumericSeed', () => {
  it.each([
    [{ seed: 3 }, true],
    [{ seed: 0 }, true],
    [{ seed: '3' }, false],
    [{}, false],
    [null, false],
  ])('%j → %s', (params, expected) => {
    expect(hasNumericSeed(params)).toBe(expected);
  });
});

describe('answerParams', () => {
  it('sets the generator’s own answer flag on a copy', () => {
    const params = { seed: 4, withSolution: false };
    expect(answerParams({ answerKey: 'withSolution' }, params)).toEqual({ seed: 4, withSolution: true });
    expect(params.withSolution).toBe(false);
  });

  it('leaves parameters alone for a generator without an answer version', () => {
    const params = { seed: 4 };
    expect(answerParams({}, params)).toBe(params);
  });
});

describe('localDateString', () => {
  it('pads month and day', () => {
    expect(localDateString(new Date(2026, 0, 5, 23, 59))).toBe('2026-01-05');
    expect(localDateString(new Date(2026, 11, 17))).toBe('2026-12-17');
  });
});

describe('drawerPageCount', () => {
  const generator = (getPageCount: (p: Record<string, unknown>) => number) =>
    ({ code: 'arithmetic', getPageCount }) as unknown as WorksheetGenerator;

  it.each([
    [5, 5],
    [0, 1],
    [-3, 1],
    [Number.NaN, 1],
    [Number.POSITIVE_INFINITY, 1],
  ])('a count of %s pages the drawer through %i', (count, expected) => {
    expect(drawerPageCount(generator(() => count), { seed: 1 })).toBe(expected);
  });

  it('stays on one page when the generator throws or is missing', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const throwing = generator(() => {
      throw new Error('bad pool');
    });
    expect(drawerPageCount(throwing, { seed: 1 })).toBe(1);
    expect(warn).toHaveBeenCalledOnce();
    expect(drawerPageCount(null, { seed: 1 })).toBe(1);
    expect(drawerPageCount(throwing, null)).toBe(1);
    warn.mockRestore();
  });
});
