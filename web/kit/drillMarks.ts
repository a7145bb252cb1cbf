import { LineCapStyle, rgb, type Color, type PDFPage } from 'pdf-lib';
import { ANSWER_RED } from './theme';

// Drawing pieces the counting and attention drills share: dice-style dot patterns to count, and
// the three marks of their answer versions (ring, box, strike).

const DOT_INK = rgb(0.12, 0.16, 0.22);

/** Dice faces 1-9 as (u, v) places in a unit box, v measured upward. */
const DICE_FACES: Readonly<Record<number, readonly (readonly [number, number])[]>> = {
  1: [[0.5, 0.5]],
  2: [[0.28, 0.72], [0.72, 0.28]],
  3: [[0.25, 0.75], [0.5, 0.5], [0.75, 0.25]],
  4: [[0.28, 0.28], [0.72, 0.28], [0.28, 0.72], [0.72, 0.72]],
  5: [[0.25, 0.25], [0.75, 0.25], [0.5, 0.5], [0.25, 0.75], [0.75, 0.75]],
  6: [[0.28, 0.22], [0.72, 0.22], [0.28, 0.5], [0.72, 0.5], [0.28, 0.78], [0.72, 0.78]],
  7: [[0.28, 0.18], [0.72, 0.18], [0.28, 0.42], [0.72, 0.42], [0.5, 0.5], [0.28, 0.82], [0.72, 0.82]],
  8: [[0.28, 0.18], [0.72, 0.18], [0.28, 0.4], [0.72, 0.4], [0.28, 0.62], [0.72, 0.62], [0.28, 0.84], [0.72, 0.84]],
  9: [0.22, 0.5, 0.78].flatMap((v) => [0.22, 0.5, 0.78].map((u) => [u, v] as const)),
};

/**
 * Where the dots of a count sit in a unit box: the dice faces up to 9, then a grid of
 * ceil(√count) rows filled from the bottom up, whose last row may be short. Nothing below 1.
 */
export function dotPatternPlaces(count: number): (readonly [number, number])[] {
  const n = Number.isFinite(count) ? Math.floor(count) : 0;
  if (n <= 0) return [];
  const face = DICE_FACES[n];
  if (face) return face.slice();
  const rows = Math.ceil(Math.sqrt(n));
  const columns = Math.ceil(n / rows);
  return Array.from({ length: n }, (_, j) => {
    const row = Math.floor(j / columns);
    const column = j % columns;
    return [(column + 1) / (columns + 1), (row + 1) / (rows + 1)] as const;
  });
}

/** The radius of the dots in a pattern box of this side. */
export function dotRadius(size: number): number {
  return Math.max(2, 0.07 * size);
}

/** A dice-style pattern of `count` filled dots in a square box of side `size` centred on (cx, cy). */
export function drawDotPattern(page: PDFPage, count: number, cx: number, cy: number, size: number, colour: Color = DOT_INK): void {
  const r = dotRadius(size);
  const left = cx - size / 2;
  const bottom = cy - size / 2;
  for (const [u, v] of dotPatternPlaces(count)) {
    page.drawCircle({ x: left + u * size, y: bottom + v * size, size: r, color: colour });
  }
}

/** An unfilled answer ring centred on (x, y). */
export function drawAnswerEllipse(
  page: PDFPage,
  x: number,
  y: number,
  xRadius: number,
  yRadius: number,
  borderWidth = 1.6,
  colour: Color = ANSWER_RED,
): void {
  page.drawEllipse({ x, y, xScale: xRadius, yScale: yRadius, borderColor: colour, borderWidth });
}

/** An unfilled answer box with its lower-left corner at (x, y). */
export function drawAnswerRect(
  page: PDFPage,
  x: number,
  y: number,
  width: number,
  height: number,
  borderWidth = 1.6,
  colour: Color = ANSWER_RED,
): void {
  page.drawRectangle({ x, y, width, height, borderColor: colour, borderWidth });
}

/** A strike from top left to bottom right through (x, y), like a backslash. */
export function drawAnswerSlash(page: PDFPage, x: number, y: number, half: number, thickness = 1.4, colour: Color = ANSWER_RED): void {
  page.drawLine({
    start: { x: x - half, y: y + half },
    end: { x: x + half, y: y - half },
    thickness,
    color: colour,
    lineCap: LineCapStyle.Round,
  });
}
