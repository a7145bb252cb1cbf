import { effectiveSeed, pickBySeed, seededRandom, shuffleList } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { readMeasureParams } from './measureParams';
import { drawnMeasureWords, measureThemes, type MeasureWordEntry } from './measureTables';

/** The drawn nouns of a group ("all" for every one); a group without nouns counts as all of them. */
export function groupEntries(group: string): readonly MeasureWordEntry[] {
  const of = group === 'all' ? drawnMeasureWords : drawnMeasureWords.filter((entry) => entry.group === group);
  return of.length > 0 ? of : drawnMeasureWords;
}

/** The sheet's cards: the group's nouns shuffled once by the seed, card k = noun k modulo their number. */
export function pickMeasureCards(raw: unknown): MeasureWordEntry[] {
  const params = readMeasureParams(raw);
  const shuffled = shuffleList(groupEntries(params.group), seededRandom(effectiveSeed(params.seed)));
  return Array.from({ length: params.count }, (_, k) => shuffled[k % shuffled.length]);
}

export function measureThemeOfPage(seed: number, p: number): PageTheme {
  return pickBySeed(effectiveSeed(seed) * 37 + p * 101, measureThemes);
}

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

const GAP = 14;

/** Card rectangles with 14-point gaps, row by row from the top left. */
export function measureCardSlots(perPage: number, area: Rect): Rect[] {
  const [columns, rows] = perPage === 12 ? [3, 4] : perPage === 6 ? [2, 3] : perPage === 8 ? [2, 4] : [2, 6];
  const width = (area.width - GAP * (columns - 1)) / columns;
  const height = (area.height - GAP * (rows - 1)) / rows;
  const slots: Rect[] = [];
  for (let row = 0; row < rows; row++) {
    for (let col = 0; col < columns; col++) {
      slots.push({ x: area.x + col * (width + GAP), y: area.y + area.height - (row + 1) * height - row * GAP, width, height });
    }
  }
  return slots;
}
