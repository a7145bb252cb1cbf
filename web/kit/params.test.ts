import { describe, expect, it } from 'vitest';
import { sanitizeParams, type ParamRules } from './params';

const defaults = { count: 3, mode: 'a', on: true, name: '', list: ['x'], seed: 1 };
const rules: ParamRules = {
  count: { kind: 'int', min: 1, max: 10 },
  mode: { kind: 'enum', values: ['a', 'b'] },
  on: { kind: 'bool' },
  name: { kind: 'text', maxLength: 4 },
  list: { kind: 'enumList', values: ['x', 'y', 'z'], minLength: 1 },
  seed: { kind: 'seed' },
};

describe('sanitizeParams', () => {
  it('keeps every accepted value exactly', () => {
    const accepted = { count: 7, mode: 'b', on: false, name: 'Ann', list: ['z', 'x'], seed: 48213 };
    expect(sanitizeParams(accepted, defaults, rules)).toEqual(accepted);
  });

  it.each([
    ['NaN count', { count: Number.NaN }, { count: 3 }],
    ['infinite count', { count: Infinity }, { count: 3 }],
    ['runaway count', { count: 1e9 }, { count: 10 }],
    ['zero and negative counts', { count: -4 }, { count: 1 }],
    ['fractional count', { count: 4.7 }, { count: 4 }],
    ['numeric text', { count: '6' }, { count: 6 }],
    ['unknown enumeration', { mode: 'zzz' }, { mode: 'a' }],
    ['non-boolean flag', { on: 'yes' }, { on: true }],
    ['long text', { name: 'Alexandra' }, { name: 'Alex' }],
    ['list with strangers and repeats', { list: ['y', 'q', 'y', 'x'] }, { list: ['y', 'x'] }],
    ['list emptied below its minimum', { list: ['q'] }, { list: ['x'] }],
    ['list that is not a list', { list: 'x' }, { list: ['x'] }],
    ['fractional seed', { seed: 12.9 }, { seed: 12 }],
    ['huge seed', { seed: 2 ** 40 + 5 }, { seed: 5 }],
    ['missing seed', { seed: null }, { seed: 1 }],
  ])('brings a %s into range', (_label, raw, expected) => {
    expect(sanitizeParams(raw, defaults, rules)).toMatchObject(expected);
  });

  it('fills missing keys from the defaults and survives any input shape', () => {
    for (const raw of [null, undefined, 42, 'text', [1, 2], {}]) {
      expect(sanitizeParams(raw, defaults, rules)).toEqual(defaults);
    }
  });

  it('keeps extra plain keys but no prototype keys or nested objects', () => {
    const raw = JSON.parse('{"withAnswer": true, "__proto__": {"polluted": 1}, "deep": {"a": 1}}');
    const out = sanitizeParams(raw, defaults, rules);
    expect(out.withAnswer).toBe(true);
    expect('deep' in out).toBe(false);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    expect(Object.getPrototypeOf(out)).toBe(Object.prototype);
  });

  it('never shares arrays with the defaults', () => {
    const out = sanitizeParams({}, defaults, rules);
    (out.list as string[]).push('y');
    expect(defaults.list).toEqual(['x']);
  });

  it('keeps a number only from its set, and gives a record without the key its own value', () => {
    const sized: ParamRules = {
      size: { kind: 'oneOf', values: [4, 6, 9] },
      layout: { kind: 'enum', values: ['mixed', 'single'], absent: 'single' },
    };
    const base = { size: 4, layout: 'mixed' };
    expect(sanitizeParams({ size: 9, layout: 'mixed' }, base, sized)).toEqual({ size: 9, layout: 'mixed' });
    expect(sanitizeParams({ size: '6' }, base, sized)).toEqual({ size: 6, layout: 'single' });
    for (const size of [5, 0, Number.NaN, 'x', null]) expect(sanitizeParams({ size, layout: 'bad' }, base, sized)).toEqual(base);
  });
});
