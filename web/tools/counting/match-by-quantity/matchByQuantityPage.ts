import { countTopicPoolForLimit, pickCountTopic } from '../../../catalogue/countPools';
import { effectiveSeed, seededRandom, shuffleList } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { poolRows } from '../shared/pageItems';
import { matchOfOrder, pairingPermutation } from '../shared/pairing';
import type { MatchByQuantityParams } from './matchByQuantityParams';

export interface QuantityGroup {
  slug: string;
  count: number;
}

export interface MatchByQuantityPage {
  theme: PageTheme;
  left: QuantityGroup[];
  right: QuantityGroup[];
  /** For left row i, the right row with the same count. */
  match: number[];
  slugs: string[];
}

export function matchByQuantityPageCount(params: MatchByQuantityParams): number {
  return Math.max(1, params.count);
}

export function matchByQuantityPageLimit(params: MatchByQuantityParams): number {
  return Math.max(1, Math.ceil(countTopicPoolForLimit(params.topic).length / (params.rows * 2)));
}

/** Page e: a column of groups and the same counts in another order with other pictures. */
export function matchByQuantityPage(params: MatchByQuantityParams, e: number): MatchByQuantityPage {
  const t = effectiveSeed(params.seed) * 7919 + e * 131;
  const random = seededRandom(t);
  const theme = pickCountTopic(t * 37 + e * 101, params.topic);
  const { rows } = params;
  const counts = shuffleList(Array.from({ length: params.maxCount }, (_, i) => i + 1), random).slice(0, rows);
  const [slugs] = poolRows(theme.pool, rows * 2, 1, e, t);
  const left = counts.map((count, i) => ({ slug: slugs[i], count }));
  const order = pairingPermutation(rows, random);
  const right = order.map((leftRow, j) => ({ slug: slugs[rows + j], count: counts[leftRow] }));
  return { theme, left, right, match: matchOfOrder(order), slugs };
}
