import { LineCapStyle, rgb, type Color, type PDFDocument, type PDFImage, type PDFPage } from 'pdf-lib';
import type { SheetFonts } from './fonts';
import type { PictureEmbedder } from './pictures';
import { drawCenteredLine, drawTextLine, textWidth } from './sheetText';
import { rgbOf, rgbOf255, themeAccentColor, themePageBackground, type PageTheme } from './theme';

// The chrome every sheet page shares: cream background and border, title row between two
// pictures, sub-header with the page label, footer instruction and brand line. Generators pick a
// layout (most use the standard one) and draw their content in the band between, before the
// footer, so that a page is painted from top to bottom in one order.

export const PAGE_WIDTH = 595;
export const PAGE_HEIGHT = 842;
const CENTRE_X = PAGE_WIDTH / 2;

export const BRAND_LINE = '禾 萤  ·  画 少，乐 趣 多';
export const BRAND_ENGLISH_LONG = 'Paxolune · Little pages, big joy';
export const BRAND_ENGLISH_SHORT = 'Paxolune';

const TITLE_INK = rgb(0.122, 0.161, 0.22);
const DESCRIPTION_GREY = rgb(0.43, 0.43, 0.43);
const BRAND_GREY = rgb(0.42, 0.45, 0.5);

export interface FrameLayout {
  titleBaseline: number;
  titlePictureSize: number;
  titleGap: number;
  titleSize: number;
  subHeaderBaseline: number;
  subHeaderSize: number;
  subHeaderGap: number;
  /** Whether decoration adds the ambient pictures and the divider to the sub-header (default yes). */
  subHeaderDecorations?: boolean;
  /** Width of the footer rule drawn with decoration, or 0 for none (its pictures go with it). */
  footerRuleWidth: number;
  instructionY: number;
  instructionSize: number;
  brandY: number;
  englishBrand: 'long' | 'short';
}

export const STANDARD_FRAME: FrameLayout = {
  titleBaseline: PAGE_HEIGHT - 112,
  titlePictureSize: 36,
  titleGap: 14,
  titleSize: 26,
  subHeaderBaseline: PAGE_HEIGHT - 138,
  subHeaderSize: 11,
  subHeaderGap: 16,
  footerRuleWidth: 80,
  instructionY: 75,
  instructionSize: 11,
  brandY: 50,
  englishBrand: 'short',
};

/** The pictures of one page's theme, each null when it could not be had. */
export interface FramePictures {
  start: PDFImage | null;
  end: PDFImage | null;
  ambient: readonly [PDFImage | null, PDFImage | null];
}

/**
 * The frame pictures of one theme: the title pictures always, the ambient ones only when the page
 * is decorated. They decorate: a page that lacks one is still the sheet asked for.
 */
export async function framePictures(picture: PictureEmbedder, theme: PageTheme, decorate: boolean): Promise<FramePictures> {
  const [start, end, a0, a1] = await Promise.all([
    picture.decoration(theme.start),
    picture.decoration(theme.end),
    decorate ? picture.decoration(theme.ambient[0]) : null,
    decorate ? picture.decoration(theme.ambient[1]) : null,
  ]);
  return { start, end, ambient: [a0, a1] };
}

/** What the chrome of one page shows. */
export interface PageFrame {
  theme: PageTheme;
  decorate: boolean;
  title: string;
  description: string;
  pageLabel: string;
  instruction: string;
  pictures: FramePictures;
  /** Title colour in place of the standard ink. */
  titleColor?: Color;
  /** A smaller second part after the title (a sheet's version), counted in the title row. */
  titleSuffix?: TitleSuffix;
  /**
   * Corner pictures top-left, top-right, bottom-left, bottom-right, each drawn when available, in
   * place of the start/end set (sheets with several puzzles on a page show one corner per puzzle).
   */
  corners?: readonly [PDFImage | null, PDFImage | null, PDFImage | null, PDFImage | null];
  /** False leaves the ambient pictures out beside the sub-header (the footer keeps them). */
  subHeaderPictures?: boolean;
}

export interface TitleSuffix {
  text: string;
  size: number;
  color: Color;
  /** Space between title and suffix. */
  gap: number;
  /** Baseline of the suffix above the title's. */
  rise: number;
}

/** "第 n / N 页", or "Page n / N" without the CJK font. */
export function standardPageLabel(pageNumber: number, pageCount: number, hasCjk: boolean): string {
  return hasCjk ? `第 ${pageNumber} / ${pageCount} 页` : `Page ${pageNumber} / ${pageCount}`;
}

/** The brand line in the fonts at hand. */
export function brandLine(fonts: SheetFonts, layout: FrameLayout): string {
  if (fonts.hasCjk) return BRAND_LINE;
  return layout.englishBrand === 'long' ? BRAND_ENGLISH_LONG : BRAND_ENGLISH_SHORT;
}

/**
 * Adds an A4 page and draws it: background and border, title row, sub-header, then the
 * generator's content (`drawContent`, when given), then the footer.
 */
export function drawPageFrame(
  doc: PDFDocument,
  fonts: SheetFonts,
  layout: FrameLayout,
  content: PageFrame,
  drawContent?: (page: PDFPage) => void,
): PDFPage {
  const page = doc.addPage([PAGE_WIDTH, PAGE_HEIGHT]);
  const { theme, decorate, pictures } = content;
  if (decorate) drawBackgroundAndBorder(page, theme, pictures, content.corners);
  drawTitleRow(page, fonts, layout, content);
  drawSubHeader(page, fonts, layout, content);
  drawContent?.(page);
  drawFooter(page, fonts, layout, content);
  return page;
}

function drawBackgroundAndBorder(page: PDFPage, theme: PageTheme, pictures: FramePictures, corners?: PageFrame['corners']): void {
  page.drawRectangle({ x: 0, y: 0, width: PAGE_WIDTH, height: PAGE_HEIGHT, color: rgbOf255(themePageBackground(theme)) });
  page.drawRectangle({
    x: 26,
    y: 26,
    width: PAGE_WIDTH - 52,
    height: PAGE_HEIGHT - 52,
    borderColor: rgbOf(themeAccentColor(theme, 0.25)),
    borderWidth: 1.4,
  });
  const size = 18;
  const near = 17;
  const farX = PAGE_WIDTH - 35;
  const farY = PAGE_HEIGHT - 35;
  if (corners) {
    const places = [
      [near, farY],
      [farX, farY],
      [near, near],
      [farX, near],
    ] as const;
    corners.forEach((image, k) => {
      if (image) page.drawImage(image, { x: places[k][0], y: places[k][1], width: size, height: size });
    });
    return;
  }
  const { start, end } = pictures;
  if (!start || !end) return; // the corners come as a set of four or not at all
  page.drawImage(start, { x: near, y: farY, width: size, height: size });
  page.drawImage(end, { x: farX, y: farY, width: size, height: size });
  page.drawImage(end, { x: near, y: near, width: size, height: size });
  page.drawImage(start, { x: farX, y: near, width: size, height: size });
}

function drawTitleRow(page: PDFPage, fonts: SheetFonts, layout: FrameLayout, content: PageFrame): void {
  const { titlePictureSize: pic, titleGap: gap, titleSize: size, titleBaseline: y } = layout;
  const style = { font: fonts.title, size, color: content.titleColor ?? TITLE_INK };
  const suffix = content.titleSuffix;
  const suffixStyle = suffix ? { font: fonts.text, size: suffix.size, color: suffix.color } : null;
  const titleWidth = textWidth(content.title, style);
  const suffixWidth = suffix && suffixStyle ? suffix.gap + textWidth(suffix.text, suffixStyle) : 0;
  const w = titleWidth + suffixWidth;
  const x0 = (PAGE_WIDTH - (w + 2 * (pic + gap))) / 2;
  const pictureY = y - 0.3 * pic;
  if (content.pictures.start) page.drawImage(content.pictures.start, { x: x0, y: pictureY, width: pic, height: pic });
  drawTextLine(page, content.title, x0 + pic + gap, y, style);
  if (suffix && suffixStyle) drawTextLine(page, suffix.text, x0 + pic + gap + titleWidth + suffix.gap, y + suffix.rise, suffixStyle);
  if (content.pictures.end) {
    page.drawImage(content.pictures.end, { x: x0 + pic + gap + w + gap, y: pictureY, width: pic, height: pic });
  }
  if (content.decorate && w > 0) {
    page.drawLine({
      start: { x: x0 + pic + gap, y: y - 6 },
      end: { x: x0 + pic + gap + w, y: y - 6 },
      thickness: 2.6,
      color: rgbOf(themeAccentColor(content.theme, 0.3)),
      lineCap: LineCapStyle.Round,
    });
  }
}

function drawSubHeader(page: PDFPage, fonts: SheetFonts, layout: FrameLayout, content: PageFrame): void {
  const y = layout.subHeaderBaseline;
  const size = layout.subHeaderSize;
  const left = { font: fonts.text, size, color: DESCRIPTION_GREY };
  const right = { font: fonts.text, size, color: rgbOf(themeAccentColor(content.theme, 0.36)) };
  const w1 = textWidth(content.description, left);
  const w2 = textWidth(content.pageLabel, right);
  const x = (PAGE_WIDTH - (w1 + layout.subHeaderGap + w2)) / 2;
  drawTextLine(page, content.description, x, y, left);
  drawTextLine(page, content.pageLabel, x + w1 + layout.subHeaderGap, y, right);
  if (!content.decorate || layout.subHeaderDecorations === false) return;
  const [a0, a1] = content.subHeaderPictures === false ? [null, null] : content.pictures.ambient;
  if (a0) page.drawImage(a0, { x: x - 24, y: y - 2, width: 14, height: 14 });
  if (a1) page.drawImage(a1, { x: x + w1 + layout.subHeaderGap + w2 + 10, y: y - 2, width: 14, height: 14 });
  page.drawLine({
    start: { x: CENTRE_X - 40, y: y - 10 },
    end: { x: CENTRE_X + 40, y: y - 10 },
    thickness: 1.2,
    color: rgbOf(themeAccentColor(content.theme, 0.18)),
    lineCap: LineCapStyle.Round,
  });
}

function drawFooter(page: PDFPage, fonts: SheetFonts, layout: FrameLayout, content: PageFrame): void {
  if (content.decorate && layout.footerRuleWidth > 0) {
    const half = layout.footerRuleWidth / 2;
    const ruleY = 92;
    page.drawLine({
      start: { x: CENTRE_X - half, y: ruleY },
      end: { x: CENTRE_X + half, y: ruleY },
      thickness: 2.6,
      color: rgbOf(themeAccentColor(content.theme, 0.3)),
      lineCap: LineCapStyle.Round,
    });
    const [a0, a1] = content.pictures.ambient;
    if (a0) page.drawImage(a0, { x: CENTRE_X - half - 24, y: ruleY - 7, width: 14, height: 14 });
    if (a1) page.drawImage(a1, { x: CENTRE_X + half + 10, y: ruleY - 7, width: 14, height: 14 });
  }
  drawCenteredLine(page, content.instruction, CENTRE_X, layout.instructionY, {
    font: fonts.text,
    size: layout.instructionSize,
    color: rgbOf(themeAccentColor(content.theme, 0.4)),
  });
  drawCenteredLine(page, brandLine(fonts, layout), CENTRE_X, layout.brandY, { font: fonts.text, size: 9, color: BRAND_GREY });
}
