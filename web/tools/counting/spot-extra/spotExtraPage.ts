import { pickCountTopic } from '../../../catalogue/countPools';
import { effectiveSeed, seededRandom, shuffleList } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { drillDecorationTheme, poolRows } from '../shared/pageItems';
import type { SpotExtraParams } from './spotExtraParams';

export interface SpotExtraRow {
  left: string[];
  /** The left pictures and one more, shuffled. */
  right: string[];
  extraIndex: number;
}

export interface SpotExtraPage {
  theme: PageTheme;
  rows: SpotExtraRow[];
  slugs: string[];
}

export function spotExtraPageCount(params: SpotExtraParams): number {
  return Math.max(1, params.count);
}

/** The panel's limit, sized on the first page's item topic. */
export function spotExtraPageLimit(params: SpotExtraParams): number {
  const pool = pickCountTopic(effectiveSeed(params.seed) * 7919 * 37, params.topic).pool;
  return Math.max(1, Math.ceil(pool.length / (params.rows * (params.setSize + 1))));
}

/**
 * Page e: each row's right box holds its left pictures plus one more. The extra one is never a
 * picture of its own row, so there is exactly one thing to circle.
 */
export function spotExtraPage(params: SpotExtraParams, e: number): SpotExtraPage {
  const s = effectiveSeed(params.seed);
  const topic = pickCountTopic(s * 7919 * 37 + e * 101, params.topic);
  const slices = poolRows(topic.pool, params.setSize + 1, params.rows, e, s * 7919);
  const random = seededRandom(s * 7919 + e * 131);
  const rows = slices.map((slice): SpotExtraRow => {
    const left = slice.slice(0, params.setSize);
    const extra = slice[params.setSize];
    const right = shuffleList([...left, extra], random);
    return { left, right, extraIndex: right.indexOf(extra) };
  });
  return { theme: drillDecorationTheme(s, e, params.topic), rows, slugs: slices.flat() };
}
