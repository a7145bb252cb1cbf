import { describe, expect, it } from 'vitest';
import { pagedPoolWindow } from './pagedPool';
import { effectiveSeed, pickBySeed, randomInt, seededRandom, shuffleList } from './random';

describe('seeded randomness', () => {
  it('follows mulberry32 from the published first values', () => {
    const one = seededRandom(1);
    expect([one(), one(), one()]).toEqual([0.6270739405881613, 0.002735721180215478, 0.5274470399599522]);
    expect(seededRandom(7919)()).toBe(0.6900994984898716);
  });

  it('shuffles with one draw per position and leaves the input alone', () => {
    const input = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9];
    expect(shuffleList(input, seededRandom(1))).toEqual([7, 8, 3, 2, 1, 5, 9, 4, 0, 6]);
    expect(input).toEqual([0, 1, 2, 3, 4, 5, 6, 7, 8, 9]);
    let draws = 0;
    const counting = () => {
      draws++;
      return 0.5;
    };
    shuffleList([1], counting);
    shuffleList([], counting);
    expect(draws).toBe(0);
  });

  it('wraps seed mixes above 2^32 to their low 32 bits', () => {
    const mix = 65535 * 7919 * 37 + 3 * 101;
    expect(mix).toBeGreaterThan(2 ** 32);
    const wrapped = mix % 2 ** 32;
    expect(seededRandom(mix)()).toBe(seededRandom(wrapped)());
  });

  it('treats seed 0, a missing seed and non-numbers as 1', () => {
    for (const seed of [0, undefined, Number.NaN, Infinity, '7']) expect(effectiveSeed(seed)).toBe(1);
    expect(effectiveSeed(42)).toBe(42);
  });

  it('picks by the absolute value of the 32-bit seed mix', () => {
    const list = ['a', 'b', 'c', 'd', 'e'];
    expect(pickBySeed(-7, list)).toBe('c');
    expect(pickBySeed(7, list)).toBe('c');
    // 2^32 + 3 reduces to 3 before the modulo.
    expect(pickBySeed(2 ** 32 + 3, list)).toBe('d');
    expect(() => pickBySeed(1, [])).toThrow();
  });

  it('draws integers with both ends included', () => {
    expect(randomInt(() => 0, 3, 5)).toBe(3);
    expect(randomInt(() => 0.9999999, 3, 5)).toBe(5);
  });
});

describe('paged pool window', () => {
  const pool = ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'];

  it('walks one shuffle page by page and crosses into the next one (m = 10, k = 4)', () => {
    const base = 7919;
    const first = shuffleList(pool, seededRandom(base));
    const second = shuffleList(pool, seededRandom(base + 1237));
    expect(pagedPoolWindow(pool, 4, 0, base)).toEqual(first.slice(0, 4));
    expect(pagedPoolWindow(pool, 4, 1, base)).toEqual(first.slice(4, 8));
    const page2 = pagedPoolWindow(pool, 4, 2, base);
    expect(page2.slice(0, 2)).toEqual(first.slice(8, 10));
    // No repeat on the crossing page: where the next shuffle's head holds neither tail item,
    // it is taken as it is.
    if (!second.slice(0, 2).some((item) => first.slice(8).includes(item))) {
      expect(page2.slice(2)).toEqual(second.slice(0, 2));
    }
  });

  it('never shows an item twice on one page while the pool is large enough', () => {
    for (let base = 1; base < 400; base++) {
      for (const [m, k] of [[10, 4], [7, 3], [12, 5], [9, 9], [5, 2]] as const) {
        const items = Array.from({ length: m }, (_, i) => i);
        for (let p = 0; p < 8; p++) {
          const page = pagedPoolWindow(items, k, p, base * 7919);
          expect(page).toHaveLength(k);
          expect(new Set(page).size).toBe(k);
        }
      }
    }
  });

  it('keeps the first pass free of repeats across pages', () => {
    const items = Array.from({ length: 12 }, (_, i) => i);
    const seen = [0, 1, 2].flatMap((p) => pagedPoolWindow(items, 4, p, 31));
    expect(new Set(seen).size).toBe(12);
  });

  it('gives a page larger than the pool only one further pass', () => {
    const items = [1, 2, 3];
    expect(pagedPoolWindow(items, 8, 0, 5)).toHaveLength(6);
    expect(pagedPoolWindow([], 4, 0, 5)).toEqual([]);
  });
});
