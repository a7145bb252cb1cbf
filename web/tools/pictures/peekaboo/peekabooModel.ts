import { pagedPoolWindow } from '../../../kit/pagedPool';
import { pickBySeed, seededRandom, shuffleList } from '../../../kit/random';
import { pairOrder } from '../shared/pairOrder';
import { findTopic, type PictureTopic } from '../shared/topics';
import { peekabooTopics } from './peekabooTopics';
import { apartLooks } from '../../../catalogue/lookAlikes';

export interface PeekabooSettings {
  topic: string;
  pairs: number;
  count: number;
  seed: number;
}

export interface PeekabooPage {
  topic: PictureTopic;
  hidden: string[];
  right: string[];
  match: number[];
}

export function peekabooPool(topic: string): number {
  const chosen = findTopic(peekabooTopics, topic);
  return chosen ? chosen.pool.length : peekabooTopics.reduce((sum, t) => sum + t.pool.length, 0);
}

export function peekabooPageCap(settings: Pick<PeekabooSettings, 'topic' | 'pairs'>): number {
  return Math.ceil(peekabooPool(settings.topic) / settings.pairs);
}

/**
 * Pages: the panel keeps `count` within the cap, and so does the count itself, for sheets printed
 * from a topic page or replayed from history, where no panel runs.
 */
export function peekabooPageCount(settings: PeekabooSettings): number {
  return Math.max(1, Math.min(settings.count, peekabooPageCap(settings)));
}

function withOrder(topic: PictureTopic, hidden: string[], random: () => number): PeekabooPage {
  const { order, match } = pairOrder(random, hidden.length);
  return { topic, hidden, right: order.map((i) => hidden[i]), match };
}

/**
 * Every page of the sheet. A chosen topic walks its pool page by page; "random" picks each page's
 * topic by the page seed and walks that topic's pool in the same way, so a page titled with a
 * topic hides only that topic's animals, and an animal comes back only after its topic's pool is
 * used up.
 */
export function buildPeekabooPages(settings: PeekabooSettings): PeekabooPage[] {
  const b = settings.seed * 7919;
  const k = settings.pairs;
  const pages = peekabooPageCount(settings);
  const chosen = findTopic(peekabooTopics, settings.topic);
  return Array.from({ length: pages }, (_, i) => {
    const topic = chosen ?? pickBySeed(b + i * 101, peekabooTopics);
    return withOrder(topic, apartLooks(pagedPoolWindow(topic.pool, k, i, b), topic.pool), seededRandom(b + i * 131));
  });
}
