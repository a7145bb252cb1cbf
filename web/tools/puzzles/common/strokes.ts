import { LineCapStyle, type Color, type PDFPage } from 'pdf-lib';
import { PAGE_HEIGHT } from '../../../kit/frame';

// Many straight strokes of one colour and width as one path: a maze wall set is thousands of
// segments, and one path keeps the page small and quick to draw.

export type Point = readonly [x: number, y: number];

const fmt = (n: number) => (Math.round(n * 100) / 100).toString();

/** Strokes every polyline (page points, y up) with round caps and joins. */
export function strokePolylines(page: PDFPage, lines: readonly (readonly Point[])[], color: Color, width: number, dash?: number[]): void {
  let path = '';
  for (const line of lines) {
    if (line.length < 2) continue;
    path += `M${fmt(line[0][0])} ${fmt(PAGE_HEIGHT - line[0][1])}`;
    for (let i = 1; i < line.length; i++) path += `L${fmt(line[i][0])} ${fmt(PAGE_HEIGHT - line[i][1])}`;
  }
  if (path === '') return;
  page.drawSvgPath(path, {
    x: 0,
    y: PAGE_HEIGHT,
    borderColor: color,
    borderWidth: width,
    borderLineCap: LineCapStyle.Round,
    borderDashArray: dash,
  });
}
