// Where the pieces of one drill line go: left operand, operator, right operand, " = ", result,
// with the blank one replaced by a box. A box is as wide as the widest number its place can hold
// at the sheet's difficulty (never as wide as this problem's own answer, which would give the
// answer's length away), so "97 + 3 = 100" on a hard sheet has room for three digits. A line that
// would then run into the next column is drawn a little smaller as a whole.

import type { ArithmeticProblem } from './problems';

/** Text size of the numbers, operators and " = ". */
export const PROBLEM_TEXT_SIZE = 16;
/** The box's height, and its width for numbers of up to two digits. */
export const BOX = 22;
/** Pen advance after a box beyond its width. */
const BOX_GAP = 2;
/** The answer fills this share of the box's height (the answer version prints it in the box). */
export const ANSWER_SIZE_RATIO = 0.7;

/** Measures text in the line's fonts: the numbers and operators bold, " = " regular. */
export interface LineMetrics {
  bold(text: string, size: number): number;
  regular(text: string, size: number): number;
}

export type PieceRole = 'left' | 'operator' | 'right' | 'equals' | 'result';

export type LinePiece =
  | { role: PieceRole; kind: 'text'; text: string; x: number; width: number }
  | { role: PieceRole; kind: 'box'; value: number; x: number; width: number; height: number };

export interface ProblemLine {
  pieces: LinePiece[];
  /** Text size after fitting; the box height and the answer size scale with it. */
  textSize: number;
  scale: number;
  /** Where the line's last piece ends. */
  right: number;
}

export function operatorText(op: ArithmeticProblem['op']): string {
  return op === '*' ? ' × ' : op === '-' ? ' - ' : ' + ';
}

/** The largest number each place of a problem can hold at a difficulty's maximum. */
export function widestValues(op: ArithmeticProblem['op'], max: number): Record<'left' | 'right' | 'result', number> {
  if (op === '*') {
    const factor = Math.min(9, max);
    return { left: factor, right: factor, result: factor * factor };
  }
  // Sums never exceed the maximum, differences never fall below 0: every place reaches the maximum.
  return { left: max, right: max, result: max };
}

/** Two digits fit the standard box; each further digit adds half a box. */
export function boxWidthFor(widest: number): number {
  const digits = String(Math.max(0, Math.trunc(widest))).length;
  return BOX + Math.max(0, digits - 2) * (BOX / 2);
}

/**
 * Lays out one line from its left edge `x`; `limit` is the furthest x the line may reach (the
 * start of the next column).
 */
export function layoutProblemLine(
  problem: ArithmeticProblem,
  max: number,
  x: number,
  limit: number,
  metrics: LineMetrics,
): ProblemLine {
  const widest = widestValues(problem.op, max);
  const parts: Array<{ role: PieceRole; text?: string; value?: number; bold: boolean }> = [
    { role: 'left', value: problem.a, bold: true },
    { role: 'operator', text: operatorText(problem.op), bold: true },
    { role: 'right', value: problem.b, bold: true },
    { role: 'equals', text: ' = ', bold: false },
    { role: 'result', value: problem.ans, bold: true },
  ];
  const blankRole: PieceRole = problem.blank;

  const naturalWidth = (scale: number) =>
    parts.reduce((sum, part) => {
      if (part.role === blankRole) return sum + (boxWidthFor(widest[blankRole]) + BOX_GAP) * scale;
      const text = part.text ?? String(part.value);
      const size = PROBLEM_TEXT_SIZE * scale;
      return sum + (part.bold ? metrics.bold(text, size) : metrics.regular(text, size));
    }, 0);
  // The gap after a box at the end of the line is no ink.
  const full = naturalWidth(1) - (blankRole === 'result' ? BOX_GAP : 0);
  const room = limit - x;
  const scale = full > room && full > 0 ? room / full : 1;
  const textSize = PROBLEM_TEXT_SIZE * scale;

  let pen = x;
  const pieces: LinePiece[] = parts.map((part) => {
    if (part.role === blankRole) {
      const width = boxWidthFor(widest[blankRole]) * scale;
      const piece: LinePiece = { role: part.role, kind: 'box', value: part.value!, x: pen, width, height: BOX * scale };
      pen += width + BOX_GAP * scale;
      return piece;
    }
    const text = part.text ?? String(part.value);
    const width = part.bold ? metrics.bold(text, textSize) : metrics.regular(text, textSize);
    const piece: LinePiece = { role: part.role, kind: 'text', text, x: pen, width };
    pen += width;
    return piece;
  });
  const last = pieces[pieces.length - 1];
  return { pieces, textSize, scale, right: last.x + last.width };
}
