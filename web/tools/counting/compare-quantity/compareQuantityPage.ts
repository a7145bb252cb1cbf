import { countTopicPoolForLimit, pickCountTopic, pickSlugsWithCounts } from '../../../catalogue/countPools';
import { effectiveSeed, seededRandom } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { drillDecorationTheme, poolRows } from '../shared/pageItems';
import type { CompareQuantityParams } from './compareQuantityParams';

export interface CompareRow {
  leftSlug: string;
  leftCount: number;
  rightSlug: string;
  rightCount: number;
  answerSide: 'left' | 'right';
}

export interface ComparePage {
  theme: PageTheme;
  rows: CompareRow[];
  slugs: string[];
}

/** Pages of the sheet: one per `count`. */
export function comparePageCount(params: CompareQuantityParams): number {
  return Math.max(1, params.count);
}

/** The panel's page limit: pages one pool fills without repeating a picture. */
export function comparePageLimit(params: CompareQuantityParams): number {
  return Math.max(1, Math.ceil(countTopicPoolForLimit(params.topic).length / (params.rows * 2)));
}

/**
 * Page e: pairs of pictures from the item topic (with "random" not the decoration's), each pair
 * with two different counts, so "more" and "less" always have exactly one answer.
 */
export function compareQuantityPage(params: CompareQuantityParams, e: number): ComparePage {
  const s = effectiveSeed(params.seed);
  const topic = pickCountTopic(s * 7919 * 37 + e * 101, params.topic);
  const pairs = poolRows(topic.pool, 2, params.rows, e, s * 7919);
  const random = seededRandom(s * 7919 + e * 131);
  const rows = pairs.map((pair): CompareRow => {
    const [left, right] = pickSlugsWithCounts(random, { pool: pair }, 2, 1, params.maxCount);
    const more = left.count > right.count;
    const answerSide = params.mode === 'less' ? (left.count < right.count ? 'left' : 'right') : more ? 'left' : 'right';
    return { leftSlug: left.slug, leftCount: left.count, rightSlug: right.slug, rightCount: right.count, answerSide };
  });
  return { theme: drillDecorationTheme(s, e, params.topic), rows, slugs: rows.flatMap((row) => [row.leftSlug, row.rightSlug]) };
}
