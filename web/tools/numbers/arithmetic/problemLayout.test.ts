import { PDFDocument, StandardFonts } from 'pdf-lib';
import { beforeAll, describe, expect, it } from 'vitest';
import { problemCell, problemLine } from './arithmeticPdf';
import { ANSWER_SIZE_RATIO, BOX } from './problemLayout';
import type { ArithmeticProblem } from './problems';

let fonts: Parameters<typeof problemLine>[3];
beforeAll(async () => {
  const doc = await PDFDocument.create();
  fonts = { helvetica: await doc.embedFont(StandardFonts.Helvetica), helveticaBold: await doc.embedFont(StandardFonts.HelveticaBold) };
});

const p = (a: number, op: ArithmeticProblem['op'], b: number, ans: number, blank: ArithmeticProblem['blank'] = 'result'): ArithmeticProblem => ({ a, op, b, ans, blank });

describe('the answer box of a drill line', () => {
  // Each case: the problem, the sheet's maximum, and the digits the box must take.
  const cases: Array<[string, ArithmeticProblem, number, number]> = [
    ['a hard sum reaching 100', p(97, '+', 3, 100), 100, 3],
    ['a hard sum with a short answer (the box does not give the length away)', p(4, '+', 3, 7), 100, 3],
    ['the widest hard difference, 100 - 100', p(100, '-', 100, 0), 100, 3],
    ['a hard left operand', p(100, '+', 0, 100, 'left'), 100, 3],
    ['a medium sum', p(12, '+', 8, 20), 20, 2],
    ['an easy right operand', p(3, '+', 7, 10, 'right'), 10, 2],
    ['a product at any difficulty', p(9, '*', 9, 81), 100, 2],
    ['a factor', p(9, '*', 9, 81, 'left'), 100, 1],
  ];

  it.each(cases)('%s: fits the widest number of its place, the answer inside, the line inside its column', (_, problem, max, digits) => {
    const { x0 } = problemCell(1, 20);
    const line = problemLine(problem, max, x0, fonts);
    const box = line.pieces.find((piece) => piece.kind === 'box')!;
    expect(box.kind).toBe('box');
    if (box.kind !== 'box') return;
    // The widest number its place holds, written at the answer size, with room on both sides.
    const widest = '8'.repeat(digits);
    const answerSize = ANSWER_SIZE_RATIO * box.height;
    expect(fonts.helveticaBold.widthOfTextAtSize(widest, answerSize) + 4 * line.scale).toBeLessThanOrEqual(box.width);
    expect(fonts.helveticaBold.widthOfTextAtSize(String(box.value), answerSize)).toBeLessThan(box.width);
    // Two-digit places keep the standard square box.
    if (digits <= 2) expect(box.width).toBe(BOX * line.scale);
    // Nothing runs into the next column (its badge starts 2 points in).
    expect(line.right).toBeLessThanOrEqual(x0 + (595 - 80) / 4 + 0.001);
    // Pieces follow each other without overlapping.
    for (let i = 1; i < line.pieces.length; i++) {
      const before = line.pieces[i - 1];
      expect(line.pieces[i].x).toBeGreaterThanOrEqual(before.x + before.width - 0.001);
    }
  });

  it('keeps the full text size wherever the line fits, and shrinks only the line that would not', () => {
    const { x0 } = problemCell(0, 20);
    expect(problemLine(p(12, '+', 8, 20), 20, x0, fonts).textSize).toBe(16);
    // Two two-digit numbers and a box fill the column: they give up a little size for the room
    // kept before the next column's badge.
    const twoDigits = problemLine(p(57, '-', 23, 34), 100, x0, fonts).textSize;
    expect(twoDigits).toBeLessThan(16);
    expect(twoDigits).toBeGreaterThan(15.5);
    const widest = problemLine(p(100, '-', 100, 0), 100, x0, fonts);
    expect(widest.textSize).toBeLessThan(16);
    expect(widest.textSize).toBeGreaterThan(12);
  });

  it('ends every line at least 7 pt before the badge of the next column', () => {
    for (const [a, op, b, c] of [[100, '-', 45, 55], [57, '-', 23, 34], [100, '-', 100, 0], [99, '+', 99, 198]] as const) {
      for (let column = 0; column < 3; column++) {
        const { x0 } = problemCell(column, 20);
        const line = problemLine(p(a, op, b, c), 100, x0, fonts);
        const last = line.pieces[line.pieces.length - 1];
        const end = last.kind === 'box' ? last.x + last.width : last.x + fonts.helveticaBold.widthOfTextAtSize(last.text, line.textSize);
        const nextBadgeLeft = problemCell(column + 1, 20).x0 + 11 - 9;
        expect(nextBadgeLeft - end).toBeGreaterThanOrEqual(7 - 1e-9);
      }
    }
  });
});
