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

type Piece = { kind: 'text'; text: string } | { kind: 'star' } | { kind: 'gap'; em: number };

// Text readers (copy and paste, search, screen readers) drop a space glyph that stands next to
// Chinese characters, so "第 1 / 5 关" reads back as "第1/5关". In lines with Chinese text each
// space is therefore drawn as an empty step of at least this many ems, which readers do take for
// a word break; the line looks the same.
const CJK_SPACE_EM = 0.5;
const HAN = /[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]/;

function spacedWords(text: string, font: PDFFont): Piece[] {
  if (!text.includes(' ') || !HAN.test(text)) return [{ kind: 'text', text }];
  const em = Math.max(CJK_SPACE_EM, font.widthOfTextAtSize(' ', 1));
  const out: Piece[] = [];
  for (const word of text.split(' ')) {
    if (out.length > 0) out.push({ kind: 'gap', em });
    if (word !== '') out.push({ kind: 'text', text: word });
  }
  return out;
}

function pieces(text: string, font: PDFFont): Piece[] {
  const out: Piece[] = [];
  text.split(STAR).forEach((part, index) => {
    if (index > 0) out.push({ kind: 'star' });
    const drawable = drawableText(part.replace(/\uFE0F/g, ''), font);
    if (drawable !== '') out.push(...spacedWords(drawable, font));
  });
  return out;
}

function pieceWidth(piece: Piece, style: Pick<TextStyle, 'font' | 'size'>): number {
  if (piece.kind === 'star') return style.size;
  if (piece.kind === 'gap') return piece.em * style.size;
  return style.font.widthOfTextAtSize(piece.text, style.size);
}

/** Width of a line as `drawTextLine` draws it. */
export function textWidth(text: string, style: Pick<TextStyle, 'font' | 'size'>): number {
  let width = 0;
  for (const piece of pieces(text, style.font)) width += pieceWidth(piece, style);
  return width;
}

/** Draws one line from its left end; returns the width drawn. */
export function drawTextLine(page: PDFPage, text: string, x: number, y: number, style: TextStyle): number {
  let pen = x;
  for (const piece of pieces(text, style.font)) {
    if (piece.kind === 'star') drawStar(page, pen + style.size / 2, y + style.size * 0.33, style.size * 0.48);
    if (piece.kind === 'text') page.drawText(piece.text, { x: pen, y, size: style.size, font: style.font, color: style.color });
    pen += pieceWidth(piece, style);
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
