import { rgb, type Color, type PDFFont, type PDFPage } from 'pdf-lib';
import { drawableText } from './fonts';

// Sheet texts sometimes carry a star (the reward at the end of an instruction). No font the
// sheets use has that glyph, so the star is drawn as a shape of the text's size instead.

const STAR = '⭐';
const STAR_GOLD = rgb(0.98, 0.73, 0.13);
const STAR_EDGE = rgb(0.85, 0.55, 0.05);

export interface TextStyle {
  font: PDFFont;
  size: number;
  color: Color;
}

type Piece = { kind: 'text'; text: string } | { kind: 'star' };

function pieces(text: string, font: PDFFont): Piece[] {
  const out: Piece[] = [];
  text.split(STAR).forEach((part, index) => {
    if (index > 0) out.push({ kind: 'star' });
    const drawable = drawableText(part.replace(/\uFE0F/g, ''), font);
    if (drawable !== '') out.push({ kind: 'text', text: drawable });
  });
  return out;
}

/** Width of a line as `drawTextLine` draws it. */
export function textWidth(text: string, style: Pick<TextStyle, 'font' | 'size'>): number {
  let width = 0;
  for (const piece of pieces(text, style.font)) {
    width += piece.kind === 'star' ? style.size : style.font.widthOfTextAtSize(piece.text, style.size);
  }
  return width;
}

/** Draws one line from its left end; returns the width drawn. */
export function drawTextLine(page: PDFPage, text: string, x: number, y: number, style: TextStyle): number {
  let pen = x;
  for (const piece of pieces(text, style.font)) {
    if (piece.kind === 'star') {
      drawStar(page, pen + style.size / 2, y + style.size * 0.33, style.size * 0.48);
      pen += style.size;
    } else {
      page.drawText(piece.text, { x: pen, y, size: style.size, font: style.font, color: style.color });
      pen += style.font.widthOfTextAtSize(piece.text, style.size);
    }
  }
  return pen - x;
}

/** Draws one line centred on `cx`. */
export function drawCenteredLine(page: PDFPage, text: string, cx: number, y: number, style: TextStyle): void {
  drawTextLine(page, text, cx - textWidth(text, style) / 2, y, style);
}

/** A five-pointed star centred on (cx, cy) with outer radius r. */
export function drawStar(page: PDFPage, cx: number, cy: number, r: number): void {
  const points: string[] = [];
  for (let i = 0; i < 10; i++) {
    const radius = i % 2 === 0 ? r : r * 0.45;
    const angle = Math.PI / 2 + (i * Math.PI) / 5;
    // SVG paths run downwards: flip y around the origin given to drawSvgPath.
    points.push(`${(radius * Math.cos(angle)).toFixed(2)} ${(-radius * Math.sin(angle)).toFixed(2)}`);
  }
  page.drawSvgPath(`M ${points.join(' L ')} Z`, {
    x: cx,
    y: cy,
    color: STAR_GOLD,
    borderColor: STAR_EDGE,
    borderWidth: r * 0.08,
  });
}
