import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../../kit/random';
import { matchOfOrder, pairingPermutation } from './pairing';

describe('pairing of the right column', () => {
  it('draws again while every row faces its own partner, thirteen draws at most', () => {
    let calls = 0;
    // A stream whose every shuffle keeps the order (each draw picks the last place).
    const stubborn = () => {
      calls++;
      return 0.999999;
    };
    expect(pairingPermutation(4, stubborn)).toEqual([0, 1, 2, 3]);
    expect(calls).toBe(13 * 3);
    for (let seed = 1; seed <= 300; seed++) {
      const order = pairingPermutation(5, seededRandom(seed));
      expect([...order].sort()).toEqual([0, 1, 2, 3, 4]);
      expect(order.every((value, i) => value === i)).toBe(false);
    }
  });

  it('turns the order into each left row partner', () => {
    expect(matchOfOrder([2, 0, 1])).toEqual([1, 2, 0]);
  });
});
