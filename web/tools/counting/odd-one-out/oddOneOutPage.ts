import { countTopicKeys, countTopics, isCountTopicKey, type TopicTheme } from '../../../catalogue/countPools';
import { sameTopicFamily } from '../../../catalogue/countTopicFamilies';
import { lookAlikeShown } from '../../../catalogue/lookAlikes';
import { effectiveSeed, seededRandom, shuffleList, type RandomStream } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { drillDecorationTheme, poolRows } from '../shared/pageItems';
import type { OddOneOutParams } from './oddOneOutParams';

export interface OddOneOutRow {
  /** The topic the row's pictures share, and the one its odd picture comes from. */
  baseTopic: string;
  oddTopic: string;
  slugs: string[];
  oddIndex: number;
}

export interface OddOneOutPage {
  theme: PageTheme;
  rows: OddOneOutRow[];
  slugs: string[];
}

export function oddOneOutPageCount(params: OddOneOutParams): number {
  return Math.max(1, params.count);
}

/** Pictures the panel's limit counts: the topic's pool, or every pool joined (repeats counted). */
export function oddOneOutPoolSize(topic: string): number {
  if (isCountTopicKey(topic)) return countTopics[topic].pool.length;
  return countTopicKeys.reduce((sum, key) => sum + countTopics[key].pool.length, 0);
}

export function oddOneOutPageLimit(params: OddOneOutParams): number {
  return Math.max(1, Math.ceil(oddOneOutPoolSize(params.topic) / (params.rows * (params.groupSize - 1))));
}

/**
 * Pictures of the odd topic that are not of the row's kind. Pools share pictures (a dog is a pet
 * and a farm animal), and an odd picture that also belongs to the row's own pool, or looks like
 * one of it, would give the row two right answers or none. A topic of the row's own family (a
 * sheep among pets, a plumber among the family) is no odd one either. When the drawn topic gives
 * nothing, the next topics in table order are tried.
 */
export function oddCandidates(base: TopicTheme, oddKey: string): { key: string; pool: string[] } {
  const baseKey = countTopicKeys.find((key) => countTopics[key] === base);
  const start = countTopicKeys.indexOf(oddKey);
  for (let step = 0; step < countTopicKeys.length; step++) {
    const key = countTopicKeys[(start + step) % countTopicKeys.length];
    if (baseKey !== undefined && sameTopicFamily(key, baseKey)) continue;
    const pool = countTopics[key].pool.filter((slug) => !lookAlikeShown(slug, base.pool));
    if (pool.length > 0) return { key, pool };
  }
  return { key: oddKey, pool: [] };
}

/** The first `k` of a shuffled list, preferring pictures that look like none the page shows yet. */
function takeFresh(shuffled: readonly string[], k: number, onPage: ReadonlySet<string>): string[] {
  const fresh: string[] = [];
  for (const slug of shuffled) if (!lookAlikeShown(slug, onPage) && !lookAlikeShown(slug, fresh)) fresh.push(slug);
  const seen = shuffled.filter((slug) => !fresh.includes(slug));
  return [...fresh, ...seen].slice(0, k);
}

function drawRow(random: RandomStream, params: OddOneOutParams, sameKindSlice: string[] | null, onPage: Set<string>): OddOneOutRow {
  const fixed = sameKindSlice !== null;
  const baseKey = fixed ? params.topic : countTopicKeys[Math.floor(random() * countTopicKeys.length)];
  const others = countTopicKeys.filter((key) => key !== baseKey);
  const drawnOdd = others[Math.floor(random() * others.length)];
  const base = countTopics[baseKey];
  const sameKind = fixed ? sameKindSlice : takeFresh(shuffleList(base.pool, random), params.groupSize - 1, onPage);
  const odd = oddCandidates(base, drawnOdd);
  const [oddSlug] = takeFresh(shuffleList(odd.pool, random), 1, onPage);
  const slugs = shuffleList([...sameKind, oddSlug], random);
  for (const slug of slugs) onPage.add(slug);
  return { baseTopic: baseKey, oddTopic: odd.key, slugs, oddIndex: slugs.indexOf(oddSlug) };
}

/**
 * Page e: rows of pictures of one kind with one picture of another kind. With "random" every row
 * has its own kind; with a fixed topic the same-kind pictures walk its pool page by page.
 */
export function oddOneOutPage(params: OddOneOutParams, e: number): OddOneOutPage {
  const s = effectiveSeed(params.seed);
  const random = seededRandom(s * 7919 + e * 131);
  const fixed = isCountTopicKey(params.topic);
  const slices = fixed ? poolRows(countTopics[params.topic].pool, params.groupSize - 1, params.rows, e, s * 7919) : null;
  const onPage = new Set<string>();
  const rows = Array.from({ length: params.rows }, (_, r) => drawRow(random, params, slices ? slices[r] : null, onPage));
  return { theme: drillDecorationTheme(s, e, params.topic), rows, slugs: rows.flatMap((row) => row.slugs) };
}
