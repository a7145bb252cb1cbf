import { pickBySeed, randomInt, shuffleList, type RandomStream } from '../kit/random';
import type { PageTheme } from '../kit/theme';
import { COUNT_TOPIC_ROWS, type CountTopicRow, type TopicTheme } from './countTopicTable';
import type { PictureSlug } from './pictureCatalogue';

// The counting topics: 29 page decorations, each with a pool of pictures from which the counting and
// attention drills draw their items. The drawing helpers those drills share (dice dots and the
// red answer marks) are the kit's (kit/drillMarks).

export type { CountTopicRow, TopicTheme } from './countTopicTable';


/** The topic key a generator's `topic` parameter may also hold in place of a key. */
export const RANDOM_TOPIC = 'random';

/** The topic keys in table order: every walk over the topics follows it. */
export const countTopicKeys: readonly string[] = Object.freeze(COUNT_TOPIC_ROWS.map((row) => row.key));

function themeOf(row: CountTopicRow): TopicTheme {
  const { title, start, end, startBg, endBg, ambient, pool } = row;
  return Object.freeze({ title, start, end, startBg, endBg, ambient, pool: Object.freeze(pool.slice()) });
}

/** Topic key → topic. A plain lookup table: only the 29 keys are entries (no inherited names). */
export const countTopics: Readonly<Record<string, TopicTheme>> = Object.freeze(
  Object.assign(Object.create(null) as Record<string, TopicTheme>, Object.fromEntries(COUNT_TOPIC_ROWS.map((row) => [row.key, themeOf(row)]))),
);

/** Topic key → the Chinese label of its panel button. */
export const countTopicLabels: Readonly<Record<string, string>> = Object.freeze(
  Object.assign(Object.create(null) as Record<string, string>, Object.fromEntries(COUNT_TOPIC_ROWS.map((row) => [row.key, row.label]))),
);

export function isCountTopicKey(key: unknown): key is string {
  return typeof key === 'string' && Object.prototype.hasOwnProperty.call(countTopics, key);
}

const topicsInOrder: readonly TopicTheme[] = countTopicKeys.map((key) => countTopics[key]);

/**
 * The topic a page draws from: the named one, or for "random" the one the seed mix `n` picks by
 * position. Saved parameters may carry a key this build does not know (an older or newer catalogue,
 * a hand-edited record); such a key is treated as "random" rather than failing the sheet.
 */
export function pickCountTopic(n: number, key: string): TopicTheme {
  if (isCountTopicKey(key)) return countTopics[key];
  return pickBySeed(n, topicsInOrder);
}

/** A drawn picture with the number of copies to show. */
export interface SlugCount {
  slug: PictureSlug;
  count: number;
}

/**
 * k pictures of the topic, each with a count from lo..hi. When the range holds at least k numbers
 * the counts all differ (so "which has more" always has one answer); otherwise each is drawn on its
 * own and may repeat. All draws come from the one stream, pictures first.
 */
export function pickSlugsWithCounts(random: RandomStream, topic: Pick<TopicTheme, 'pool'>, k: number, lo: number, hi: number): SlugCount[] {
  const slugs = shuffleList(topic.pool, random).slice(0, Math.max(0, k));
  const span = hi - lo + 1;
  if (span < slugs.length) return slugs.map((slug) => ({ slug, count: randomInt(random, lo, hi) }));
  const range = Array.from({ length: Math.max(0, span) }, (_, i) => lo + i);
  const counts = shuffleList(range, random);
  return slugs.map((slug, j) => ({ slug, count: counts[j] }));
}

let allSlugs: ReadonlySet<PictureSlug> | null = null;

/**
 * Every picture of every topic (decorations first, then the pool, topic by topic in table order):
 * what the drills preload, and the pool of the "random" topic where a panel counts it whole.
 */
export function allCountTopicSlugs(): ReadonlySet<PictureSlug> {
  if (!allSlugs) {
    const slugs = new Set<PictureSlug>();
    for (const topic of topicsInOrder) {
      for (const slug of [topic.start, topic.end, topic.ambient[0], topic.ambient[1], ...topic.pool]) slugs.add(slug);
    }
    allSlugs = slugs;
  }
  return allSlugs;
}

/** The topic with the fewest pictures (the first in table order among equals). */
export function smallestCountTopic(): TopicTheme {
  return topicsInOrder.reduce((smallest, topic) => (topic.pool.length < smallest.pool.length ? topic : smallest));
}

/**
 * The pool a panel sizes its page limit on: the topic's own, or for "random" (and any key this
 * build does not know) the smallest topic's.
 */
export function countTopicPoolForLimit(key: string): readonly PictureSlug[] {
  return isCountTopicKey(key) ? countTopics[key].pool : smallestCountTopic().pool;
}

/** The topic buttons of a panel, in table order. */
export function countTopicButtons(): { key: string; label: string }[] {
  return countTopicKeys.map((key) => ({ key, label: countTopicLabels[key] }));
}
