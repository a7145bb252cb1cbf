import { pagedPoolWindow } from '../../../kit/pagedPool';
import { pickBySeed, seededRandom } from '../../../kit/random';
import { pairOrder } from '../shared/pairOrder';
import { findTopic, type PictureTopic } from '../shared/topics';
import { matchingTopics } from './matchingTopics';
import { apartLooks } from '../../../catalogue/lookAlikes';

export type MatchingMode = 'same' | 'shadow';

export const matchingModes: Readonly<Record<MatchingMode, { label: string; english: string }>> = {
  same: { label: '彩色相同', english: 'Same colours' },
  shadow: { label: '影子配对', english: 'Shadow match' },
};

/**
 * Topics whose pictures share one outline (flags are rectangles, faces are round): their shadows
 * cannot be told apart, so a shadow sheet shows them in colour on both sides.
 */
export const SHADOW_LOOKALIKE_TOPICS: readonly string[] = ['world-flags', 'emotions'];

export interface MatchingSettings {
  topic: string;
  pairs: number;
  count: number;
  mode: MatchingMode;
  seed: number;
}

export interface MatchingPage {
  topic: PictureTopic;
  /** The form this page is drawn in (a lookalike topic in shadow mode is drawn in colour). */
  mode: MatchingMode;
  left: string[];
  right: string[];
  match: number[];
}

export const RANDOM_PAGE_CAP = 10;

export function matchingPageCap(settings: Pick<MatchingSettings, 'topic' | 'pairs'>): number {
  const topic = findTopic(matchingTopics, settings.topic);
  return topic ? Math.ceil(topic.pool.length / settings.pairs) : RANDOM_PAGE_CAP;
}

export function matchingPageCount(settings: MatchingSettings): number {
  return Math.max(1, Math.min(settings.count, matchingPageCap(settings)));
}

/** Page i; `settings.seed` is the effective seed (never 0). */
export function buildMatchingPage(settings: MatchingSettings, pageIndex: number): MatchingPage {
  const b = settings.seed * 7919;
  const random = seededRandom(b + pageIndex * 131);
  const topic = findTopic(matchingTopics, settings.topic) ?? pickBySeed((b + pageIndex * 131) * 37 + pageIndex * 101, matchingTopics);
  // Two look-alikes (glasses and sunglasses, above all as shadows) would match either way.
  const left = apartLooks(pagedPoolWindow(topic.pool, settings.pairs, pageIndex, b), topic.pool);
  const { order, match } = pairOrder(random, left.length);
  const mode = settings.mode === 'shadow' && SHADOW_LOOKALIKE_TOPICS.includes(topic.key) ? 'same' : settings.mode;
  return { topic, mode, left, right: order.map((i) => left[i]), match };
}
