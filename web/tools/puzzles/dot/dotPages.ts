import { effectiveSeed, pickBySeed } from '../../../kit/random';
import type { DotParams } from './dotParams';
import { dotShapeRegistry, pathPolylines, rawPathPoints, type Point } from './dotShapes';
import { dotThemes, type DotLevel, type DotTheme } from './dotTables';

/** The figure's box on the page: 475 × 527 from (60, 145). */
export const FIGURE_BOX = { x: 60, y: 145, w: 475, h: 527 } as const;

/** Dots closer than this are one place to a child's pencil: the later one is left out. */
export const MIN_DOT_GAP = 14;
/** A dot's number: 11-pt Helvetica-Bold digits, about 6.1 pt wide each and 8 pt tall. */
export const LABEL_SIZE = 11;
const DIGIT_WIDTH = 0.556 * LABEL_SIZE;
const LABEL_HEIGHT = 8;
const DOT_RADIUS = 3;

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

export interface PlacedDot {
  x: number;
  y: number;
  /** Its number less one. */
  i: number;
}

/** A dot's number: where its text starts (left, baseline) and the box it covers. */
export interface DotLabel {
  text: string;
  x: number;
  y: number;
  box: { left: number; bottom: number; right: number; top: number };
}

export interface PlacedFigure {
  dots: PlacedDot[];
  labels: DotLabel[];
  /** Lines printed ready-drawn (a cup's handle, a train's wheels), in page points. */
  details: Array<Array<readonly [number, number]>>;
}

/** The numbered dots of a theme, in page points (y up), dot 1 first. */
export function placedDots(theme: DotTheme): PlacedDot[] {
  return placedFigure(theme).dots;
}

/**
 * A theme's figure on the page: its dots (none two closer than a pencil can tell), each dot's
 * number where it covers no other dot, number or line, and the ready-drawn lines.
 */
export function placedFigure(theme: DotTheme): PlacedFigure {
  const shape = dotShapeRegistry.get(theme.shapeKey);
  if (!shape) return { dots: [], labels: [], details: [] };
  const points = shape.outline ? rawPathPoints(shape.outline.d, shape.outline.points ?? theme.points) : shape.build(theme.points);
  const detailLines = shape.outline?.details ? pathPolylines(shape.outline.details) : [];
  // The page's y axis points up.
  const up = (p: Point) => [p[0], -p[1]] as const;
  const fitted = fitFigure(points.map(up), detailLines.map((line) => line.map(up)));
  const dots = apartDots(fitted.points);
  return { dots, labels: placeLabels(dots, fitted.lines), details: fitted.lines };
}

/**
 * Dots and lines scaled together into the figure box (85 % of it), centred; the box they fill is
 * that of the dots and the lines both.
 */
function fitFigure(points: ReadonlyArray<readonly [number, number]>, lines: ReadonlyArray<ReadonlyArray<readonly [number, number]>>) {
  const all = [...points, ...lines.flat()];
  if (all.length === 0) return { points: [] as PlacedDot[], lines: [] as Array<Array<readonly [number, number]>> };
  const xs = all.map((p) => p[0]);
  const ys = all.map((p) => p[1]);
  const minX = Math.min(...xs);
  const maxX = Math.max(...xs);
  const minY = Math.min(...ys);
  const maxY = Math.max(...ys);
  const g = Math.min(FIGURE_BOX.w / (maxX - minX || 1), FIGURE_BOX.h / (maxY - minY || 1)) * 0.85;
  const px = FIGURE_BOX.x + FIGURE_BOX.w / 2 - ((minX + maxX) / 2) * g;
  const py = FIGURE_BOX.y + FIGURE_BOX.h / 2 - ((minY + maxY) / 2) * g;
  const place = ([x, y]: readonly [number, number]) => [px + x * g, py + y * g] as const;
  return {
    points: points.map((p, i) => {
      const [x, y] = place(p);
      return { x, y, i };
    }),
    lines: lines.map((line) => line.map(place)),
  };
}

/** The dots in order without any that lies closer than `MIN_DOT_GAP` to one kept before it, renumbered. */
function apartDots(dots: readonly PlacedDot[]): PlacedDot[] {
  const kept: PlacedDot[] = [];
  for (const dot of dots) {
    if (kept.every((other) => Math.hypot(other.x - dot.x, other.y - dot.y) >= MIN_DOT_GAP)) kept.push({ ...dot, i: kept.length });
  }
  return kept;
}

type Box = DotLabel['box'];

const overlaps = (a: Box, b: Box) => a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;

/** Whether the segment from p to q passes through the box (sampled finely enough for 8-pt boxes). */
function crosses(box: Box, p: readonly [number, number], q: readonly [number, number]): boolean {
  const steps = Math.max(1, Math.ceil(Math.hypot(q[0] - p[0], q[1] - p[1]) / 2));
  for (let k = 0; k <= steps; k++) {
    const x = p[0] + ((q[0] - p[0]) * k) / steps;
    const y = p[1] + ((q[1] - p[1]) * k) / steps;
    if (x > box.left && x < box.right && y > box.bottom && y < box.top) return true;
  }
  return false;
}

/**
 * Each dot's number beside it: of eight places round the dot, the first (outward from the
 * figure's middle first) that covers no dot, no number placed before and no line of the finished
 * drawing; where every place covers something, the one that covers least.
 */
function placeLabels(dots: readonly PlacedDot[], details: ReadonlyArray<ReadonlyArray<readonly [number, number]>>): DotLabel[] {
  if (dots.length === 0) return [];
  const cx = dots.reduce((sum, d) => sum + d.x, 0) / dots.length;
  const cy = dots.reduce((sum, d) => sum + d.y, 0) / dots.length;
  const segments: Array<[readonly [number, number], readonly [number, number]]> = [];
  dots.forEach((dot, k) => {
    const next = dots[(k + 1) % dots.length];
    if (dots.length > 1) segments.push([[dot.x, dot.y], [next.x, next.y]]);
  });
  for (const line of details) for (let k = 1; k < line.length; k++) segments.push([line[k - 1], line[k]]);
  const dotBoxes: Box[] = dots.map((d) => ({ left: d.x - DOT_RADIUS - 1, right: d.x + DOT_RADIUS + 1, bottom: d.y - DOT_RADIUS - 1, top: d.y + DOT_RADIUS + 1 }));
  const placed: DotLabel[] = [];
  for (const dot of dots) {
    const text = String(dot.i + 1);
    const w = text.length * DIGIT_WIDTH;
    const h = LABEL_HEIGHT;
    const outward = Math.atan2(dot.y - cy, dot.x - cx);
    // Left edge and baseline offsets of the eight places, by the direction each lies in.
    const places = [0, 1, 2, 3, 4, 5, 6, 7].map((k) => {
      const angle = (k * Math.PI) / 4;
      const ox = Math.cos(angle) * 8;
      const oy = Math.sin(angle) * 8;
      const left = dot.x + ox + (Math.cos(angle) > 0.3 ? 0 : Math.cos(angle) < -0.3 ? -w : -w / 2);
      const bottom = dot.y + oy + (Math.sin(angle) > 0.3 ? 0 : Math.sin(angle) < -0.3 ? -h : -h / 2);
      const turn = Math.abs(Math.atan2(Math.sin(angle - outward), Math.cos(angle - outward)));
      return { left, bottom, turn };
    });
    places.sort((a, b) => a.turn - b.turn);
    let best: { label: DotLabel; cost: number } | null = null;
    for (const place of places) {
      const box = { left: place.left - 1, bottom: place.bottom - 1, right: place.left + w + 1, top: place.bottom + h + 1 };
      let cost = 0;
      for (const other of dotBoxes) if (overlaps(box, other)) cost += 3;
      for (const label of placed) if (overlaps(box, label.box)) cost += 3;
      for (const [p, q] of segments) if (crosses(box, p, q)) cost += 1;
      const label = { text, x: place.left, y: place.bottom, box };
      if (!best || cost < best.cost) best = { label, cost };
      if (cost === 0) break;
    }
    placed.push(best!.label);
  }
  return placed;
}
