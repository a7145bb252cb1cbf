import type { PoolItem } from '../../../catalogue/pictureNames';
import { pagedPoolWindow } from '../../../kit/pagedPool';
import { effectiveSeed, pickBySeed, seededRandom, shuffleList } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { findPiecePageCount, type FindPieceParams } from './findPieceParams';
import { findPieceFrameThemes, findPieceTopic, findPieceTopics, type FindPieceTopic } from './findPieceTables';

/** What one page shows: a picture with its name, the topic it came from and the page decoration. */
export interface FindPiecePage extends PoolItem {
  topic: FindPieceTopic;
  theme: PageTheme;
}

const TOPIC_COUNT = findPieceTopics.length;

/** The page seed mix, also the seed of the page's holes (as a 32-bit integer). */
export function findPiecePageSeed(seed: number, page: number): number {
  return (effectiveSeed(seed) * 7919 + page * 131) | 0;
}

/** One picture per page: the chosen topic's pool walked in a seeded order, the mix drawing a topic per page. */
export function findPiecePages(params: FindPieceParams): FindPiecePage[] {
  const base = effectiveSeed(params.seed);
  const fixed = findPieceTopic(params.topic);
  return Array.from({ length: findPiecePageCount(params) }, (_, p) => {
    const t = base * 7919 + p * 131;
    const random = seededRandom(t);
    const topic = fixed ?? findPieceTopics[Math.floor(random() * TOPIC_COUNT)];
    const [item] = pagedPoolWindow(topic.pool, 1, p, base);
    return { ...item, topic, theme: pickBySeed(t * 37 + 13, findPieceFrameThemes) };
  });
}

/** 0 … n − 1 in a seeded order: the order of the pieces in the row under the picture. */
export function shuffledOrder(n: number, seed: number): number[] {
  return shuffleList(
    Array.from({ length: n }, (_, i) => i),
    seededRandom(seed),
  );
}
