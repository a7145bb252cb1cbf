import { afterEach, describe, expect, it, vi } from 'vitest';
import { findGenerator } from '../tools';
import { drawerStartParams } from './drawerStart';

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
