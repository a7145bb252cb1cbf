import { pagedPoolWindow } from '../../../kit/pagedPool';
import { pickBySeed, seededRandom, shuffleList } from '../../../kit/random';
import { pairOrder } from '../shared/pairRows';
import { findTopic, type PictureTopic } from '../shared/topics';
import { peekabooTopics } from './peekabooTopics';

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
 * Pages: the panel keeps `count` within the cap, and so does the count itself, so sheets printed
 * from a topic page or replayed from history (where no panel runs) show no animal again.
 */
export function peekabooPageCount(settings: PeekabooSettings): number {
  return Math.max(1, Math.min(settings.count, peekabooPageCap(settings)));
}

function withOrder(topic: PictureTopic, hidden: string[], random: () => number): PeekabooPage {
  const { order, match } = pairOrder(random, hidden.length);
  return { topic, hidden, right: order.map((i) => hidden[i]), match };
}

/**
 * Every page of the sheet. A chosen topic walks its pool page by page. "random" picks each page's
 * topic by the page seed and takes the animals of that topic not yet shown in the document; when
 * the topic has too few left, the page is filled from the next topics in table order. So no animal
 * hides twice within the cap (the last page holds fewer when the pool does not divide evenly).
 */
export function buildPeekabooPages(settings: PeekabooSettings): PeekabooPage[] {
  const b = settings.seed * 7919;
  const k = settings.pairs;
  const pages = peekabooPageCount(settings);
  const chosen = findTopic(peekabooTopics, settings.topic);
  if (chosen) {
    return Array.from({ length: pages }, (_, i) => withOrder(chosen, pagedPoolWindow(chosen.pool, k, i, b), seededRandom(b + i * 131)));
  }
  const orders = peekabooTopics.map((topic, t) => shuffleList(topic.pool, seededRandom(b + t * 1237)));
  const used = new Set<string>();
  const out: PeekabooPage[] = [];
  for (let i = 0; i < pages; i++) {
    const topic = pickBySeed(b + i * 101, peekabooTopics);
    const start = peekabooTopics.indexOf(topic);
    const hidden: string[] = [];
    for (let step = 0; step < peekabooTopics.length && hidden.length < k; step++) {
      for (const slug of orders[(start + step) % peekabooTopics.length]) {
        if (hidden.length >= k) break;
        if (used.has(slug)) continue;
        used.add(slug);
        hidden.push(slug);
      }
    }
    if (hidden.length === 0) break;
    out.push(withOrder(topic, hidden, seededRandom(b + i * 131)));
  }
  return out;
}
