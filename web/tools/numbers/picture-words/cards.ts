import { effectiveSeed, seededRandom, shuffleList } from '../../../kit/random';
import { hanziDictionary, type HanziEntry } from '../vocabulary/vocabulary';
import { readPictureWordsParams, type WordLevel } from './pictureWordsParams';

const LEVEL_OF: Readonly<Record<Exclude<WordLevel, 'all'>, number>> = { easy: 1, medium: 2, hard: 3 };

function passes(entry: HanziEntry, category: string, level: WordLevel): boolean {
  return (category === 'all' || entry.category === category) && (level === 'all' || entry.level === LEVEL_OF[level]);
}

/** Entries that pass both filters, without any fallback: what the panel counts. */
export function countWordEntries(category: string, level: WordLevel): number {
  return hanziDictionary.filter((entry) => passes(entry, category, level)).length;
}

/**
 * The sheet's cards: the filtered entries shuffled once by the seed, card k being entry k modulo
 * their number. A filter that matches nothing falls back to the category, then to everything.
 */
export function pickWordCards(raw: unknown): HanziEntry[] {
  const params = readPictureWordsParams(raw);
  let pool = hanziDictionary.filter((entry) => passes(entry, params.category, params.level));
  if (pool.length === 0) pool = hanziDictionary.filter((entry) => passes(entry, params.category, 'all'));
  if (pool.length === 0) pool = hanziDictionary.slice();
  const shuffled = shuffleList(pool, seededRandom(effectiveSeed(params.seed)));
  return Array.from({ length: params.count }, (_, k) => shuffled[k % shuffled.length]);
}

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

const GAP = 12;

/** Card rectangles: the whole area, a 2 × 2 grid or a 3 × 3 grid, row by row from the top left. */
export function cardSlots(perPage: number, area: Rect): Rect[] {
  if (perPage === 1) return [area];
  const n = perPage === 4 ? 2 : 3;
  const width = (area.width - GAP * (n - 1)) / n;
  const height = (area.height - GAP * (n - 1)) / n;
  const slots: Rect[] = [];
  for (let row = 0; row < n; row++) {
    for (let col = 0; col < n; col++) {
      slots.push({ x: area.x + col * (width + GAP), y: area.y + area.height - (row + 1) * height - row * GAP, width, height });
    }
  }
  return slots;
}
