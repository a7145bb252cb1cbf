import { allCountTopicSlugs, countTopics, isCountTopicKey, pickCountTopic } from '../../../catalogue/countPools';
import { effectiveSeed, seededRandom, shuffleList } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { poolRows } from '../shared/pageItems';
import { matchOfOrder, pairingPermutation } from '../shared/pairing';
import type { DotQuantityMatchParams } from './dotQuantityMatchParams';

export interface DotQuantityMatchPage {
  theme: PageTheme;
  leftSlugs: string[];
  leftCounts: number[];
  rightCounts: number[];
  /** For left row i, the right row whose dots show its count. */
  match: number[];
  slugs: string[];
}

export function dotQuantityMatchPageCount(params: DotQuantityMatchParams): number {
  return Math.max(1, params.count);
}

/** The panel's limit: the topic's pool, or every picture of every topic for "random", by rows. */
export function dotQuantityMatchPageLimit(params: DotQuantityMatchParams): number {
  const poolSize = isCountTopicKey(params.topic) ? countTopics[params.topic].pool.length : allCountTopicSlugs().size;
  return Math.max(1, Math.ceil(poolSize / params.rows));
}

/** Page e: picture groups of different counts, and their dot patterns in another order. */
export function dotQuantityMatchPage(params: DotQuantityMatchParams, e: number): DotQuantityMatchPage {
  const s = effectiveSeed(params.seed);
  const t = s * 7919 + e * 131;
  const random = seededRandom(t);
  const theme = pickCountTopic(t * 37 + e * 101, params.topic);
  const leftCounts = shuffleList(Array.from({ length: params.maxCount }, (_, i) => i + 1), random).slice(0, params.rows);
  const leftSlugs = poolRows(theme.pool, 1, params.rows, e, s * 7919).map(([slug]) => slug);
  const order = pairingPermutation(params.rows, random);
  const rightCounts = order.map((leftRow) => leftCounts[leftRow]);
  return { theme, leftSlugs, leftCounts, rightCounts, match: matchOfOrder(order), slugs: leftSlugs };
}
