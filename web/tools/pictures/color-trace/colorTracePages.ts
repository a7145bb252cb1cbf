import type { PoolItem } from '../../../catalogue/pictureNames';
import { pagedPoolWindow } from '../../../kit/pagedPool';
import { pickBySeed } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { colorTraceThemes, colorTraceTopics } from './colorTraceTables';

export interface ColorTraceItem extends PoolItem {
  /** The topic key the picture came from. */
  topic: string;
  ambientTheme: PageTheme;
}

const PAGE_LIMIT = 30;

/**
 * The pool a sheet walks through. "random" joins every topic's pool in table order; a picture that
 * two topics share (a duck among farm animals and birds) is kept once, under its first topic, so
 * that pages within the limit never show the same picture twice.
 */
export function colorTracePool(topic: string): Array<PoolItem & { topic: string }> {
  const chosen = colorTraceTopics.find((row) => row.key === topic);
  if (chosen) return chosen.pool.map((item) => ({ ...item, topic: chosen.key }));
  const seen = new Set<string>();
  const pool: Array<PoolItem & { topic: string }> = [];
  for (const row of colorTraceTopics) {
    for (const item of row.pool) {
      if (seen.has(item.slug)) continue;
      seen.add(item.slug);
      pool.push({ ...item, topic: row.key });
    }
  }
  return pool;
}

/** Most pages a topic gives without repeating a picture (30 at most). */
export function colorTraceMaxPages(topic: string): number {
  return Math.min(PAGE_LIMIT, colorTracePool(topic).length);
}

/**
 * Pages: the panel keeps `count` within the topic's limit, and so does the count itself, so a sheet
 * replayed from history or printed from a topic page (where no panel runs) repeats no picture either.
 */
export function colorTracePageCount(topic: string, count: number): number {
  return Math.max(1, Math.min(count, colorTraceMaxPages(topic)));
}

export function colorTraceTopicLabel(key: string): string {
  return findTopicLabel(key) ?? key;
}

function findTopicLabel(key: string): string | undefined {
  return colorTraceTopics.find((row) => row.key === key)?.label;
}

/** One item per page; `seed` is the effective seed (never 0). */
export function buildColorTracePages(topic: string, count: number, seed: number): ColorTraceItem[] {
  const pool = colorTracePool(topic);
  const pages = colorTracePageCount(topic, count);
  return Array.from({ length: pages }, (_, p) => {
    const [item] = pagedPoolWindow(pool, 1, p, seed);
    return { ...item, ambientTheme: pickBySeed((seed * 7919 + p * 131) * 37 + 13, colorTraceThemes) };
  });
}

