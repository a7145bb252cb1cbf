import { allCountTopicSlugs, countTopics, isCountTopicKey, pickCountTopic } from '../../../catalogue/countPools';
import { effectiveSeed, randomInt, seededRandom, shuffleList } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { poolRows } from '../shared/pageItems';
import type { EyeCountParams } from './eyeCountParams';

export interface EyeCountRow {
  slug: string;
  count: number;
  /** Three numbers to circle from, one of them the count. */
  choices: number[];
  answerIndex: number;
}

export interface EyeCountPage {
  theme: PageTheme;
  rows: EyeCountRow[];
  slugs: string[];
}

/**
 * Pages one pool fills without repeating a picture: every picture of every topic for "random",
 * else the topic's own. The sheet draws no more pages than this, and its labels count to it.
 */
export function eyeCountPageLimit(params: EyeCountParams): number {
  const poolSize = isCountTopicKey(params.topic) ? countTopics[params.topic].pool.length : allCountTopicSlugs().size;
  return Math.max(1, Math.ceil(poolSize / params.rows));
}

export function eyeCountPageCount(params: EyeCountParams): number {
  return Math.max(1, Math.min(params.count, eyeCountPageLimit(params)));
}

/** Page e: a run of one picture per row and three numbers, the true count among two near misses. */
export function eyeCountPage(params: EyeCountParams, e: number): EyeCountPage {
  const t = effectiveSeed(params.seed) * 7919 + e * 131;
  const random = seededRandom(t);
  const theme = pickCountTopic(t * 37 + e * 101, params.topic);
  const slugs = poolRows(theme.pool, 1, params.rows, e, t).map(([slug]) => slug);
  const rows = slugs.map((slug): EyeCountRow => {
    const count = randomInt(random, 1, params.maxCount);
    const candidates = [count - 2, count - 1, count + 1, count + 2].filter((n) => n >= 1);
    const [d1, d2] = shuffleList(candidates, random);
    const choices = shuffleList([count, d1, d2], random);
    return { slug, count, choices, answerIndex: choices.indexOf(count) };
  });
  return { theme, rows, slugs };
}
