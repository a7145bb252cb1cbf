import { LineCapStyle, rgb, type PDFPage } from 'pdf-lib';
import { shuffleList, type RandomStream } from '../../../kit/random';
import { rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';

// Two columns that the child joins with lines (matching, peekaboo): the right column is the left
// one in another order, each picture with a dot beside it.

export interface PairOrder {
  /** right[r] = left[order[r]] */
  order: number[];
  /** Left row m pairs with right row match[m]. */
  match: number[];
}

const MAX_DRAWS = 9;

/** A shuffled order of 0..k−1, drawn again while it is the identity, the ninth draw standing. */
export function pairOrder(random: RandomStream, k: number): PairOrder {
  const identity = Array.from({ length: k }, (_, i) => i);
  let order = shuffleList(identity, random);
  for (let draw = 1; draw < MAX_DRAWS && order.every((v, i) => v === i); draw++) order = shuffleList(identity, random);
  const match = new Array<number>(k);
  order.forEach((left, r) => {
    match[left] = r;
  });
  return { order, match };
}

export const ANSWER_LINE_GREY = rgb(0.38, 0.4, 0.45);

/** Dot radius for a picture size: a little larger beside large pictures. */
export const dotRadius = (pictureSize: number) => (pictureSize >= 60 ? 3.4 : 3);

export function drawPairDot(page: PDFPage, x: number, y: number, radius: number, theme: PageTheme): void {
  page.drawCircle({ x, y, size: radius, color: rgbOf(themeAccentColor(theme, 0.35)) });
}

export function drawAnswerLine(page: PDFPage, from: { x: number; y: number }, to: { x: number; y: number }): void {
  page.drawLine({ start: from, end: to, thickness: 0.9, color: ANSWER_LINE_GREY, lineCap: LineCapStyle.Round });
}
