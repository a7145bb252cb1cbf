import { LineCapStyle, rgb, type PDFPage } from 'pdf-lib';
import { rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';

// Two columns that the child joins with lines (matching, peekaboo): the right column is the left
// one in another order (pairOrder), each picture with a dot beside it.

export const ANSWER_LINE_GREY = rgb(0.38, 0.4, 0.45);

/** Dot radius for a picture size: a little larger beside large pictures. */
export const dotRadius = (pictureSize: number) => (pictureSize >= 60 ? 3.4 : 3);

export function drawPairDot(page: PDFPage, x: number, y: number, radius: number, theme: PageTheme): void {
  page.drawCircle({ x, y, size: radius, color: rgbOf(themeAccentColor(theme, 0.35)) });
}

export function drawAnswerLine(page: PDFPage, from: { x: number; y: number }, to: { x: number; y: number }): void {
  page.drawLine({ start: from, end: to, thickness: 0.9, color: ANSWER_LINE_GREY, lineCap: LineCapStyle.Round });
}
