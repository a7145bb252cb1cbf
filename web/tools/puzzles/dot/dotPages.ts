import { effectiveSeed, pickBySeed } from '../../../kit/random';
import type { DotParams } from './dotParams';
import { dotShapeRegistry, fitPointsToBox } from './dotShapes';
import { dotThemes, type DotLevel, type DotTheme } from './dotTables';

/** The figure's box on the page: 475 × 527 from (60, 145). */
export const FIGURE_BOX = { x: 60, y: 145, w: 475, h: 527 } as const;

export function pickDotTheme(n: number, level: DotLevel): DotTheme {
  const ofLevel = dotThemes.filter((theme) => theme.level === level);
  return ofLevel.length === 0 ? dotThemes[0] : pickBySeed(n, ofLevel);
}

/** The theme of every page: the chosen one on each, or one per page picked by the seed. */
export function dotPageThemes(params: DotParams): DotTheme[] {
  const chosen = dotThemes.find((theme) => theme.key === params.themeKey);
  return Array.from({ length: params.count }, (_, i) =>
    chosen ?? pickDotTheme(effectiveSeed(params.seed) * 37 + i * 101, params.difficulty),
  );
}

/** The numbered dots of a theme, in page points (y up), dot 1 first. */
export function placedDots(theme: DotTheme): Array<{ x: number; y: number; i: number }> {
  const shape = dotShapeRegistry.get(theme.shapeKey);
  if (!shape) return [];
  const upward = shape.build(theme.points).map(([x, y]) => [x, -y] as const);
  return fitPointsToBox(upward, FIGURE_BOX.w, FIGURE_BOX.h, 0.85).map((dot) => ({ x: dot.x + FIGURE_BOX.x, y: dot.y + FIGURE_BOX.y, i: dot.i }));
}
