import { PDFDocument, rgb, type PDFFont, type PDFPage } from 'pdf-lib';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { drawableText, embedSheetFonts, loadCjkFont, saveSheet, type SheetFonts } from '../../../kit/fonts';
import { drawPageFrame, framePictures, PAGE_HEIGHT, PAGE_WIDTH, STANDARD_FRAME, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { createPictureEmbedder, preloadImages } from '../../../kit/pictures';
import { effectiveSeed, pickBySeed } from '../../../kit/random';
import { drawTextLine, textWidth } from '../../../kit/sheetText';
import { rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';
import { formatDotDate, readArithmeticParams, type ArithmeticParams } from './arithmeticParams';
import { arithmeticDifficulties, badgeColors, operatorColors } from './arithmeticTables';
import { arithmeticThemes } from './arithmeticThemes';
import { ANSWER_SIZE_RATIO, BOX, layoutProblemLine, type LinePiece } from './problemLayout';
import { makeProblemPages, type ArithmeticProblem } from './problems';

/** The drill page's frame: a slightly higher, smaller title row, no footer rule, footer lifted. */
export const ARITHMETIC_FRAME: FrameLayout = {
  ...STANDARD_FRAME,
  titleBaseline: PAGE_HEIGHT - 110,
  titlePictureSize: 32,
  footerRuleWidth: 0,
  instructionY: 95,
  brandY: 70,
  englishBrand: 'long',
};

export const ARITHMETIC_INSTRUCTION = '认 真 算 一 算，全 对 了 给 自 己 一 个 ⭐';
export const ARITHMETIC_INSTRUCTION_ENGLISH = 'Try your best — earn a ⭐!';

const GRID_TOP = 677;
const GRID_BOTTOM = 165;
const GRID_LEFT = 40;
const COLUMNS = 4;
const COLUMN_WIDTH = (PAGE_WIDTH - 80) / COLUMNS;
const NUMBER_INK = rgb(0.1, 0.1, 0.1);
const EQUALS_GREY = rgb(0.4, 0.4, 0.4);
const BOX_FILL = rgb(0.93, 0.96, 1.0);
const BOX_EDGE = rgb(0.31, 0.51, 0.88);
const ANSWER_INK = rgb(0.86, 0.24, 0.24);
const CHECK_GREY = rgb(0.45, 0.45, 0.5);

/** Every picture any page theme may show: one preload for the whole sheet. */
export function arithmeticPictureSlugs(): string[] {
  const slugs = new Set<string>();
  for (const theme of arithmeticThemes) {
    slugs.add(theme.start);
    slugs.add(theme.end);
    slugs.add(theme.ambient[0]);
    slugs.add(theme.ambient[1]);
  }
  return [...slugs];
}

/** Page i's theme: the seed mix (s × 37 + i × 101) picks it. */
export function arithmeticThemeOfPage(seed: number, pageIndex: number): PageTheme {
  return pickBySeed(effectiveSeed(seed) * 37 + pageIndex * 101, arithmeticThemes);
}

export function arithmeticTitle(params: ArithmeticParams, fonts: SheetFonts): string {
  const name = params.childName.trim();
  if (fonts.hasCjk) return name === '' ? '口 算 闯 关' : `${name} 的口算闯关`;
  // The Latin fonts cannot spell a Chinese name: keep what they can, or leave the name out.
  const latinName = drawableText(name, fonts.title).trim();
  return latinName === '' ? 'Math Quest' : `${latinName}'s Math Quest`;
}

export async function generateArithmeticPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[arith] generate_pdf params=', rawParams, 'opts=', options);
  const params = readArithmeticParams(rawParams);
  const cjkBytes = await loadCjkFont();

  const slugs = arithmeticPictureSlugs();
  console.info(`[arith] preload_emojis count=${slugs.length}`);
  await preloadImages(slugs.map((slug) => flashcardImageUrl(slug)).filter((url): url is string => Boolean(url)));

  const doc = await PDFDocument.create();
  const fonts = await embedSheetFonts(doc, cjkBytes);
  const picture = createPictureEmbedder(doc, (slug, error) => console.warn(`[arith] embed_emoji_failed emoji=${slug}`, error));
  const title = arithmeticTitle(params, fonts);
  const date = formatDotDate();
  const difficulty = arithmeticDifficulties.find((row) => row.key === params.difficulty) ?? arithmeticDifficulties[1];
  const description = fonts.hasCjk ? `难度：${difficulty.label}    ${date}` : `${difficulty.englishLabel}    ${date}`;

  const problemPages = makeProblemPages(params);
  const max = difficulty.max;
  for (let i = 0; i < problemPages.length; i++) {
    const theme = arithmeticThemeOfPage(params.seed, i);
    const { start, end, ambient: [ambient0, ambient1] } = await framePictures(picture, theme, params.decorate);
    const pageLabel = fonts.hasCjk ? `第 ${i + 1} / ${params.pages} 关` : `Round ${i + 1} / ${params.pages}`;
    const frame = {
      theme,
      decorate: params.decorate,
      title,
      description,
      pageLabel,
      instruction: fonts.hasCjk ? ARITHMETIC_INSTRUCTION : ARITHMETIC_INSTRUCTION_ENGLISH,
      pictures: { start, end, ambient: [ambient0, ambient1] as const },
    };
    drawPageFrame(doc, fonts, ARITHMETIC_FRAME, frame, (page) => {
      drawProblemGrid(page, problemPages[i], max, params.withAnswer, fonts);
      drawCheckRow(page, fonts, theme);
    });
  }

  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

/** Row and column of problem k, and the centre line of its row. */
export function problemCell(k: number, count: number): { x0: number; yc: number; rowHeight: number } {
  const rows = Math.ceil(count / COLUMNS);
  const rowHeight = (GRID_TOP - GRID_BOTTOM) / rows;
  const row = Math.floor(k / COLUMNS);
  const column = k % COLUMNS;
  return { x0: GRID_LEFT + column * COLUMN_WIDTH, yc: GRID_TOP - row * rowHeight - rowHeight / 2, rowHeight };
}

function drawProblemGrid(page: PDFPage, problems: readonly ArithmeticProblem[], max: number, withAnswer: boolean, fonts: SheetFonts): void {
  problems.forEach((problem, k) => {
    const { x0, yc } = problemCell(k, problems.length);
    drawBadge(page, k, x0 + 11, yc + 2, fonts.helveticaBold);
    drawProblem(page, problem, max, x0, yc - 4, withAnswer, fonts);
  });
}

function drawBadge(page: PDFPage, k: number, cx: number, cy: number, bold: PDFFont): void {
  page.drawCircle({ x: cx, y: cy, size: 9, color: rgbOf(badgeColors[k % badgeColors.length]) });
  const label = String(k + 1);
  const size = label.length === 1 ? 10 : label.length === 2 ? 9 : 8;
  const width = bold.widthOfTextAtSize(label, size);
  page.drawText(label, { x: cx - width / 2, y: cy - size / 3, size, font: bold, color: rgb(1, 1, 1) });
}

/** Where a problem's line starts in its column: 5 pt after its badge. */
export const LINE_START = 25;
/** Room kept between a line's end and the next column's badge, which starts 2 pt into its column. */
export const LINE_END_GAP = 5;

/**
 * The line of problem text, kept inside its column and 7 pt clear of the next column's badge, so
 * "100 - 45 = [ ]" never reads on into the next problem's number; two-digit problems keep their
 * full size.
 */
export function problemLine(problem: ArithmeticProblem, max: number, x0: number, fonts: Pick<SheetFonts, 'helvetica' | 'helveticaBold'>) {
  return layoutProblemLine(problem, max, x0 + LINE_START, x0 + COLUMN_WIDTH - LINE_END_GAP, {
    bold: (text, size) => fonts.helveticaBold.widthOfTextAtSize(text, size),
    regular: (text, size) => fonts.helvetica.widthOfTextAtSize(text, size),
  });
}

function drawProblem(page: PDFPage, problem: ArithmeticProblem, max: number, x0: number, baseline: number, withAnswer: boolean, fonts: SheetFonts): void {
  const line = problemLine(problem, max, x0, fonts);
  for (const piece of line.pieces) {
    if (piece.kind === 'box') {
      drawAnswerBox(page, piece, baseline, withAnswer, fonts.helveticaBold);
      continue;
    }
    const font = piece.role === 'equals' ? fonts.helvetica : fonts.helveticaBold;
    const color = piece.role === 'operator' ? rgbOf(operatorColors[problem.op]) : piece.role === 'equals' ? EQUALS_GREY : NUMBER_INK;
    page.drawText(piece.text, { x: piece.x, y: baseline, size: line.textSize, font, color });
  }
}

function drawAnswerBox(page: PDFPage, box: Extract<LinePiece, { kind: 'box' }>, baseline: number, withAnswer: boolean, bold: PDFFont): void {
  const bottom = baseline - 3 * (box.height / BOX);
  page.drawRectangle({ x: box.x, y: bottom, width: box.width, height: box.height, color: BOX_FILL, borderColor: BOX_EDGE, borderWidth: 1.2 });
  if (!withAnswer) return;
  const text = String(box.value);
  const size = ANSWER_SIZE_RATIO * box.height;
  const width = bold.widthOfTextAtSize(text, size);
  page.drawText(text, { x: box.x + (box.width - width) / 2, y: bottom + 0.18 * box.height, size, font: bold, color: ANSWER_INK });
}

/** "完成打卡 →" and five empty circles to tick off, centred as one line. */
function drawCheckRow(page: PDFPage, fonts: SheetFonts, theme: PageTheme): void {
  const style = { font: fonts.text, size: 11, color: CHECK_GREY };
  const text = fonts.hasCjk ? '完成打卡 →' : 'Finished?';
  const w = textWidth(text, style);
  const x = (PAGE_WIDTH - (w + 120)) / 2;
  drawTextLine(page, text, x, 145, style);
  for (let j = 0; j < 5; j++) {
    page.drawCircle({
      x: x + w + 8 + 8 + j * 24,
      y: 149,
      size: 8,
      borderColor: rgbOf(themeAccentColor(theme, 0.3)),
      borderWidth: 1.2,
    });
  }
}
