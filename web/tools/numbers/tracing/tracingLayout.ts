import { effectiveSeed, pickBySeed } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { readTracingParams, tracingChars } from './tracingParams';
import { tracingThemes } from './tracingTables';

/** The writing area every page centres its grid in. */
export const GRID_AREA = { left: 50, right: 545, bottom: 145, top: 672 } as const;

export interface TracingLine {
  char: string;
  /** Whether the line is the character's first (its first cell shows the dark model). */
  first: boolean;
}

export interface TracingPage {
  chars: string[];
  theme: PageTheme;
  lines: TracingLine[];
  cols: number;
  /** Cell side and the grid's lower-left corner. */
  side: number;
  x: number;
  y: number;
}

/** Page p's theme: the seed mix s × 37 + p × 101. */
export function tracingThemeOfPage(seed: number, p: number): PageTheme {
  return pickBySeed(effectiveSeed(seed) * 37 + p * 101, tracingThemes);
}

/** Every page of the copybook: its characters, lines and the grid's place. */
export function tracingPages(raw: unknown): TracingPage[] {
  const params = readTracingParams(raw);
  const found = tracingChars(params);
  // An empty text still gives a page of empty cells to write in.
  const chars = found.length > 0 ? found : [' '];
  const k = params.rows;
  const pageCount = Math.max(1, Math.ceil(chars.length / k));
  const pages: TracingPage[] = [];
  for (let p = 0; p < pageCount; p++) {
    const onPage = chars.slice(p * k, p * k + k);
    const lines: TracingLine[] = [];
    for (const char of onPage) for (let l = 0; l < params.linesPerChar; l++) lines.push({ char, first: l === 0 });
    const width = GRID_AREA.right - GRID_AREA.left;
    const height = GRID_AREA.top - GRID_AREA.bottom;
    // Worked out per page: a short last page may have larger cells when the height limits them.
    const side = Math.min(width / params.cols, height / lines.length);
    const x = GRID_AREA.left + (width - params.cols * side) / 2;
    const y = GRID_AREA.bottom + (height - lines.length * side) / 2;
    pages.push({ chars: onPage, theme: tracingThemeOfPage(params.seed, p), lines, cols: params.cols, side, x, y });
  }
  return pages;
}
