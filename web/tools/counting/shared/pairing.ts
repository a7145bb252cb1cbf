import { shuffleList, type RandomStream } from '../../../kit/random';

const MOST_DRAWS = 13;

/**
 * The order of the right column of a "connect the equal ones" drill: a shuffle of the rows, drawn
 * again while it leaves every row facing its own partner (at most 13 draws; the last is kept).
 */
export function pairingPermutation(rows: number, random: RandomStream): number[] {
  const identity = Array.from({ length: rows }, (_, i) => i);
  let order = shuffleList(identity, random);
  for (let draws = 1; draws < MOST_DRAWS && rows > 1 && order.every((value, i) => value === i); draws++) {
    order = shuffleList(identity, random);
  }
  return order;
}

/** For left row i, the right row showing its partner: right row j holds left row order[j]. */
export function matchOfOrder(order: readonly number[]): number[] {
  const match: number[] = new Array(order.length);
  order.forEach((left, right) => {
    match[left] = right;
  });
  return match;
}
