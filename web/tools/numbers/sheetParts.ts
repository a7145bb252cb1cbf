import { rgb, type Color, type PDFFont, type PDFPage } from 'pdf-lib';
import { flashcardImageUrl, type PictureSlug } from '../../catalogue/pictureCatalogue';
import { drawableText, type SheetFonts } from '../../kit/fonts';
import type { FramePictures } from '../../kit/frame';
import type { PictureEmbedder } from '../../kit/pictures';
import type { PageTheme } from '../../kit/theme';
export { framePictures } from '../../kit/frame';

// Small drawing pieces the numbers and language sheets share: theme pictures for the frame,
// picture addresses for a preload, and the square writing cell with its dashed centre cross.

/** Every picture a list of page themes may show, each once, in first-seen order. */
export function themeSlugs(themes: readonly PageTheme[]): PictureSlug[] {
  const slugs = new Set<PictureSlug>();
  for (const theme of themes) for (const slug of [theme.start, theme.end, ...theme.ambient]) slugs.add(slug);
  return [...slugs];
}

/** The frame and content pictures of a sheet's pages, each once. */
export function sheetSlugs(pages: ReadonlyArray<{ theme: PageTheme; slugs: ReadonlyArray<PictureSlug | null> }>): PictureSlug[] {
  const all = new Set<PictureSlug>();
  for (const { theme, slugs } of pages) {
    for (const slug of [...themeSlugs([theme]), ...slugs]) if (slug) all.add(slug);
  }
  return [...all];
}

/** Content-host addresses of the slugs that have one. */
export function pictureUrls(slugs: Iterable<PictureSlug>): string[] {
  const urls: string[] = [];
  for (const slug of slugs) {
    const url = flashcardImageUrl(slug);
    if (url) urls.push(url);
  }
  return urls;
}


/** The fonts with a regular-weight English title: sheets that embed no bold face for it. */
export function withRegularTitle(fonts: SheetFonts): SheetFonts {
  return { ...fonts, title: fonts.cjk ?? fonts.helvetica };
}

export const CELL_EDGE = rgb(0.23, 0.23, 0.23);
export const GUIDE_PINK = rgb(0.86, 0.71, 0.71);
export const DARK_INK = rgb(0.16, 0.16, 0.16);
export const PALE_INK = rgb(0.84, 0.78, 0.78);

export interface WritingCellStyle {
  edgeWidth: number;
  guideWidth: number;
}

/**
 * A square writing cell: the outline and a dashed cross through its centre. The dashes start 4 pt
 * in from the left (bottom) edge and stop 2 pt short of the right (top) edge, so they never touch
 * the outline where a child's pencil starts a stroke.
 */
export function drawWritingCell(page: PDFPage, x: number, y: number, side: number, style: WritingCellStyle): void {
  page.drawRectangle({ x, y, width: side, height: side, borderColor: CELL_EDGE, borderWidth: style.edgeWidth });
  const dash = { thickness: style.guideWidth, color: GUIDE_PINK, dashArray: [4, 4], dashPhase: 0 };
  const cx = x + side / 2;
  const cy = y + side / 2;
  page.drawLine({ start: { x: x + 4, y: cy }, end: { x: x + side - 2, y: cy }, ...dash });
  page.drawLine({ start: { x: cx, y: y + 4 }, end: { x: cx, y: y + side - 2 }, ...dash });
}

/**
 * Text centred in a cell: baseline at the centre − h / 2 + 0.2 × h, h being the font's height
 * from descender to ascender at this size, which puts the glyph's body on the cross.
 */
export function drawCellText(page: PDFPage, text: string, cx: number, cy: number, font: PDFFont, size: number, color: Color): void {
  cellTextPen(text, font, size)?.(page, cx, cy, color);
}

/**
 * A pen for one text at one size, measured once: a line of cells repeats the same character,
 * and measuring a CJK glyph is the costly part of drawing it. Null when the font draws nothing.
 */
export function cellTextPen(text: string, font: PDFFont, size: number): ((page: PDFPage, cx: number, cy: number, color: Color) => void) | null {
  const shown = drawableText(text, font);
  if (shown === '') return null;
  const width = font.widthOfTextAtSize(shown, size);
  const h = font.heightAtSize(size, { descender: true });
  return (page, cx, cy, color) => page.drawText(shown, { x: cx - width / 2, y: cy - h / 2 + 0.2 * h, size, font, color });
}

/** One line centred on `cx` at a given baseline, in what the font can draw. */
export function drawCentredText(page: PDFPage, text: string, cx: number, baseline: number, font: PDFFont, size: number, color: Color): void {
  const shown = drawableText(text, font);
  if (shown === '') return;
  page.drawText(shown, { x: cx - font.widthOfTextAtSize(shown, size) / 2, y: baseline, size, font, color });
}
