import { pagedPoolWindow } from '../../../kit/pagedPool';
import { pickBySeed, seededRandom, shuffleList } from '../../../kit/random';
import { findTopic, smallestPool, type PictureTopic } from '../shared/topics';
import { patternTopics } from './patternTopics';

// The rows of a pattern page as plain values: which picture, which colours, how many coloured cells.

export type PatternType = 'AB' | 'ABC' | 'AABB';

export const patternLabels: Readonly<Record<PatternType, { label: string; unit: readonly number[] }>> = {
  AB: { label: 'AB · AB · AB', unit: [0, 1] },
  ABC: { label: 'ABC · ABC', unit: [0, 1, 2] },
  AABB: { label: 'AABB · AABB', unit: [0, 0, 1, 1] },
};

export const patternPalette = ['#E74C3C', '#F39C12', '#F1C40F', '#27AE60', '#3498DB', '#9B59B6', '#E91E63', '#16A085'] as const;

export interface PatternRow {
  slug: string;
  colors: string[];
  slots: number[];
  filledCount: number;
}

export interface PatternSettings {
  topic: string;
  patternType: PatternType;
  rows: number;
  cycles: number;
  count: number;
  seed: number;
}

export interface PatternPage {
  topic: PictureTopic;
  rows: PatternRow[];
}

export function patternPageCap(topic: string): number {
  const chosen = findTopic(patternTopics, topic);
  return chosen ? chosen.pool.length : smallestPool(patternTopics);
}

export function patternPageCount(settings: PatternSettings): number {
  return Math.max(1, Math.min(settings.count, Math.ceil(patternPageCap(settings.topic) / settings.rows)));
}

/** Page i; `settings.seed` is the effective seed (never 0). */
export function buildPatternPage(settings: PatternSettings, pageIndex: number): PatternPage {
  const s = settings.seed;
  const p = s * 7919 + pageIndex * 131;
  const random = seededRandom(p);
  const topic = findTopic(patternTopics, settings.topic) ?? pickBySeed(p * 37 + pageIndex * 101, patternTopics);
  const { unit } = patternLabels[settings.patternType];
  const u = unit.length;
  const slots = Array.from({ length: settings.cycles }, () => unit).flat();
  const blankCycles = Math.min(2, settings.cycles - 1);
  const filledCount = slots.length - blankCycles * u;
  const slugs = pagedPoolWindow(topic.pool, settings.rows, pageIndex, s * 7919 * 37);
  const rows = slugs.map((slug) => ({ slug, colors: shuffleList(patternPalette, random).slice(0, u), slots: slots.slice(), filledCount }));
  return { topic, rows };
}
