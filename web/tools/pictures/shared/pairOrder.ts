import { shuffleList, type RandomStream } from '../../../kit/random';

// The order of the right column of two columns the child joins with lines: the left one shuffled.

export interface PairOrder {
  /** right[r] = left[order[r]] */
  order: number[];
  /** Left row m pairs with right row match[m]. */
  match: number[];
}

const MAX_DRAWS = 9;

/** A shuffled order of 0..k−1, drawn again while it is the identity, the ninth draw standing. */
export function pairOrder(random: RandomStream, k: number): PairOrder {
  const identity = Array.from({ length: k }, (_, i) => i);
  let order = shuffleList(identity, random);
  for (let draw = 1; draw < MAX_DRAWS && order.every((v, i) => v === i); draw++) order = shuffleList(identity, random);
  const match = new Array<number>(k);
  order.forEach((left, r) => {
    match[left] = r;
  });
  return { order, match };
}
