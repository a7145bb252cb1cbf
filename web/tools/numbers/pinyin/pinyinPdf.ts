import { PDFDocument, rgb, type PDFFont, type PDFPage } from 'pdf-lib';
import { canDrawCjk, drawableText, embedSheetFonts, loadCjkFont, saveSheet, type SheetFonts } from '../../../kit/fonts';
import { drawPageFrame, PAGE_HEIGHT, STANDARD_FRAME, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { createPictureEmbedder, preloadImages, type PictureEmbedder } from '../../../kit/pictures';
import { effectiveSeed, pickBySeed } from '../../../kit/random';
import { ANSWER_RED, type PageTheme } from '../../../kit/theme';
import { drawCentredText, DARK_INK, PALE_INK, drawCellText, drawWritingCell, framePictures, pictureUrls, themeSlugs, withRegularTitle } from '../sheetParts';
import { pinyinPageCount, readPinyinParams, type PinyinParams } from './pinyinParams';
import { pinyinSetLabels, pinyinThemes, pinyinTypeLabels } from './pinyinTables';
import { addToneMark, pickPictureWords, pickToneSyllables, splitSyllable, syllablesOfWord, traceSyllables, withoutToneMarks } from './syllables';

export const PINYIN_FRAME: FrameLayout = {
  ...STANDARD_FRAME,
  titleBaseline: PAGE_HEIGHT - 110,
  titlePictureSize: 32,
  brandY: 55,
  englishBrand: 'long',
};

const AREA = { left: 50, right: 545, bottom: 145, top: 672 } as const;
const GREY = (g: number) => rgb(g, g, g);

export function pinyinThemeOfPage(seed: number, p: number): PageTheme {
  return pickBySeed(effectiveSeed(seed) * 37 + p * 101, pinyinThemes);
}

export function pinyinTitle(params: PinyinParams, fonts: SheetFonts): string {
  const name = params.childName.trim();
  if (fonts.hasCjk) return name === '' ? '拼 音 练 习' : `${name} 的拼音练习`;
  const latinName = drawableText(name, fonts.title).trim();
  return latinName === '' ? 'Pinyin Practice' : `${latinName}'s Pinyin`;
}

/**
 * The info line's left part: the type, and the syllable set only where the type uses one. Tone
 * rows always come from the common syllables, and picture pages from the dictionary, whatever a
 * saved `set` says.
 */
export function pinyinDescription(params: PinyinParams, hasCjk: boolean): string {
  const gap = '    ';
  if (params.type === 'picture') return hasCjk ? pinyinTypeLabels.picture : 'picture';
  const set = params.type === 'tone' ? 'common_chars' : params.set;
  return hasCjk ? `${pinyinTypeLabels[params.type]}${gap}${pinyinSetLabels[set]}` : `${params.type}${gap}${set}`;
}

const INSTRUCTIONS = {
  trace: ['认真描，再自己写一写！', 'Trace carefully, then write!'],
  tone: ['标对四声，大声读出来！', 'Mark the tones and read aloud!'],
  picture: ['看图认字，把拼音补完整！', 'Look, read, and fill the pinyin!'],
} as const;

export async function generatePinyinPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[pinyin] generate_pdf params=', rawParams);
  const params = readPinyinParams(rawParams);
  const cjkBytes = await loadCjkFont();
  const slugs = themeSlugs(pinyinThemes);
  console.info(`[pinyin] preload_emojis count=${slugs.length}`);
  await preloadImages(pictureUrls(slugs));

  const doc = await PDFDocument.create();
  const fonts = withRegularTitle(await embedSheetFonts(doc, cjkBytes));
  const picture = createPictureEmbedder(doc, (slug, error) => console.warn(`[pinyin] embed_emoji_failed emoji=${slug}`, error));
  const pageCount = pinyinPageCount(params);
  const title = pinyinTitle(params, fonts);
  const description = pinyinDescription(params, fonts.hasCjk);
  const [instruction, englishInstruction] = INSTRUCTIONS[params.type];

  for (let p = 0; p < pageCount; p++) {
    const theme = pinyinThemeOfPage(params.seed, p);
    const words = params.type === 'picture' ? pickPictureWords(params.pictureCategory, p, params.seed, params.picturePerPage) : [];
    const wordPictures = await Promise.all(words.map((entry) => picture(entry.emoji)));
    drawPageFrame(
      doc,
      fonts,
      PINYIN_FRAME,
      {
        theme,
        decorate: params.decorate,
        title,
        description,
        pageLabel: fonts.hasCjk ? `第 ${p + 1} / ${pageCount} 页` : `Page ${p + 1} / ${pageCount}`,
        instruction: fonts.hasCjk ? instruction : englishInstruction,
        pictures: await framePictures(picture, theme, params.decorate),
      },
      (page) => {
        if (params.type === 'trace') drawTraceBody(page, params, p, fonts.text);
        else if (params.type === 'tone') drawToneBody(page, params, p, fonts.text);
        else drawPictureBody(page, params, words, wordPictures, fonts.text);
      },
    );
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

const ROW_GAP = 6;

function drawTraceBody(page: PDFPage, params: PinyinParams, p: number, font: PDFFont): void {
  const { rows, cols } = params;
  const width = AREA.right - AREA.left;
  const height = AREA.top - AREA.bottom;
  const side = Math.min(width / cols, (height - ROW_GAP * (rows - 1)) / rows);
  const blockHeight = side * rows + ROW_GAP * (rows - 1);
  const x0 = AREA.left + (width - side * cols) / 2;
  const top = AREA.bottom + (height + blockHeight) / 2;
  traceSyllables(params.set, p, rows).forEach((syllable, r) => {
    const y = top - r * (side + ROW_GAP) - side;
    let size = 0.6 * side;
    const shown = drawableText(syllable, font);
    const w = font.widthOfTextAtSize(shown, size);
    if (w > 0.85 * side) size *= (0.85 * side) / w;
    for (let c = 0; c < cols; c++) {
      const x = x0 + c * side;
      drawWritingCell(page, x, y, side, { edgeWidth: 1, guideWidth: 0.5 });
      if (c === 0 || params.withAnswer) drawCellText(page, syllable, x + side / 2, y + side / 2, font, size, c === 0 ? DARK_INK : PALE_INK);
    }
  });
}

const TONE_COLUMN = 60;
const TONE_BAND_GAP = 12;
const TONE_ROW_GAP = 8;

/** Room kept between the answer's letters and the box's line below, and the box's number above. */
const ANSWER_CLEARANCE = 2;

/**
 * Size and baseline of a tone answer in its box: the tails of g, j, p, q and y stay above the
 * box's bottom line, the tone mark below the box's small number.
 */
export function toneAnswerPlacement(boxBottom: number, boxHeight: number, font: PDFFont): { size: number; baseline: number } {
  const numberBaseline = boxBottom + boxHeight - 11;
  let size = 0.6 * boxHeight;
  for (;;) {
    const descent = font.heightAtSize(size) - font.heightAtSize(size, { descender: false });
    const ascent = font.heightAtSize(size, { descender: false });
    const baseline = boxBottom + ANSWER_CLEARANCE + descent;
    if (baseline + ascent <= numberBaseline - ANSWER_CLEARANCE || size <= 6) return { size, baseline };
    size -= 0.5;
  }
}

function drawToneBody(page: PDFPage, params: PinyinParams, p: number, font: PDFFont): void {
  const syllables = pickToneSyllables(p, params.seed, params.rows);
  const k = params.rows;
  const pitch = Math.min(50, (AREA.top - AREA.bottom - TONE_ROW_GAP * (k - 1)) / k);
  const blockHeight = k * pitch + TONE_ROW_GAP * (k - 1);
  const top = AREA.bottom + (AREA.top - AREA.bottom + blockHeight) / 2;
  const cellWidth = (AREA.right - AREA.left - TONE_COLUMN - TONE_BAND_GAP) / 4;
  const boxHeight = Math.min(0.85 * pitch, 38);
  for (let r = 0; r < k; r++) {
    const syllable = syllables[r] ?? 'ma';
    const middle = top - r * (pitch + TONE_ROW_GAP) - pitch / 2;
    const labelSize = Math.min(20, 0.55 * boxHeight);
    drawCentredText(page, syllable, AREA.left + TONE_COLUMN / 2, middle - 0.35 * labelSize, font, labelSize, DARK_INK);
    const boxBottom = middle - boxHeight / 2;
    for (let b = 0; b < 4; b++) {
      const boxX = AREA.left + TONE_COLUMN + TONE_BAND_GAP + b * cellWidth + 2;
      const boxWidth = cellWidth - 4;
      page.drawRectangle({ x: boxX, y: boxBottom, width: boxWidth, height: boxHeight, borderColor: GREY(0.35), borderWidth: 0.8 });
      const cx = boxX + boxWidth / 2;
      drawCentredText(page, String(b + 1), cx, boxBottom + boxHeight - 11, font, 9, GREY(0.55));
      if (params.withAnswer) {
        const { size, baseline } = toneAnswerPlacement(boxBottom, boxHeight, font);
        drawCentredText(page, shownPinyin(addToneMark(syllable, b + 1), font), cx, baseline, font, size, ANSWER_RED);
      } else {
        drawCentredText(page, syllable, cx, boxBottom + 4, font, 11, GREY(0.75));
      }
    }
  }
}

const PICTURE_AREA = { left: 28, right: 567, bottom: 120, top: 672 } as const;
const WORD_INK = rgb(0.12, 0.12, 0.12);
const STAFF_EDGE = rgb(0.25, 0.25, 0.25);
const STAFF_GUIDE = rgb(0.85, 0.45, 0.45);
const PREFILL_INK = rgb(0.15, 0.15, 0.15);

/** The gap between the boxes of one word, and the room a word keeps on each side of its cell. */
export const WORD_BOX_GAP = 3;
export const WORD_SIDE_ROOM = 9;

/**
 * The four-line boxes of a word of n syllables in its cell: close together inside the word, and
 * far more apart from the next word's, so two words never read as one.
 */
export function pinyinBoxRow(cellX: number, cellWidth: number, n: number, boxHeight: number): { xs: number[]; width: number } {
  const gaps = WORD_BOX_GAP * (n - 1);
  const width = Math.min(1.7 * boxHeight, (cellWidth - 2 * WORD_SIDE_ROOM - gaps) / n);
  const start = cellX + (cellWidth - (n * width + gaps)) / 2;
  return { xs: Array.from({ length: n }, (_, i) => start + i * (width + WORD_BOX_GAP)), width };
}

function drawPictureBody(
  page: PDFPage,
  params: PinyinParams,
  words: ReturnType<typeof pickPictureWords>,
  pictures: Awaited<ReturnType<PictureEmbedder>>[],
  font: PDFFont,
): void {
  const columns = params.picturePerPage === 12 ? 3 : 4;
  const cellWidth = (PICTURE_AREA.right - PICTURE_AREA.left) / columns;
  const cellHeight = (PICTURE_AREA.top - PICTURE_AREA.bottom) / 4;
  words.forEach((entry, k) => {
    const x = PICTURE_AREA.left + (k % columns) * cellWidth;
    const cellTop = PICTURE_AREA.top - Math.floor(k / columns) * cellHeight;
    const cx = x + cellWidth / 2;
    const side = Math.min(0.4 * cellHeight, 0.5 * cellWidth, 60);
    const pictureBottom = cellTop - 4 - side;
    const image = pictures[k];
    if (image) page.drawImage(image, { x: cx - side / 2, y: pictureBottom, width: side, height: side });

    const { chars, syllables } = syllablesOfWord(entry);
    const slot = Math.min(0.13 * cellHeight, 14);
    const rowWidth = chars.length * slot + (chars.length - 1) * 4;
    chars.forEach((char, i) => {
      drawCentredText(page, char, cx - rowWidth / 2 + i * (slot + 4) + slot / 2, pictureBottom - slot - 4, font, slot, WORD_INK);
    });

    const boxHeight = Math.min(0.22 * cellHeight, 30);
    const row = pinyinBoxRow(x, cellWidth, syllables.length, boxHeight);
    const boxBottom = cellTop - cellHeight + 4;
    syllables.forEach((syllable, i) => {
      const boxX = row.xs[i];
      const boxWidth = row.width;
      drawPinyinStaff(page, boxX, boxBottom, boxWidth, boxHeight);
      drawPrefill(page, params, syllable, boxX, boxBottom, boxWidth, boxHeight, font);
    });
  });
}

/** The four-line box: outline plus two dashed guides at 0.28 and 0.72 of its height. */
function drawPinyinStaff(page: PDFPage, x: number, y: number, width: number, height: number): void {
  page.drawRectangle({ x, y, width, height, borderColor: STAFF_EDGE, borderWidth: 0.55 });
  for (const share of [0.28, 0.72]) {
    page.drawLine({
      start: { x, y: y + share * height },
      end: { x: x + width, y: y + share * height },
      thickness: 0.45,
      color: STAFF_GUIDE,
      dashArray: [1.6, 1.4],
    });
  }
}

function drawPrefill(page: PDFPage, params: PinyinParams, syllable: string, x: number, y: number, width: number, height: number, font: PDFFont): void {
  let text: string;
  let align: 'centre' | 'left' | 'right';
  let color = PREFILL_INK;
  if (params.withAnswer) {
    text = syllable;
    align = 'centre';
    color = ANSWER_RED;
  } else if (params.pictureHint === 'initial') {
    text = splitSyllable(syllable).initial;
    align = 'left';
  } else if (params.pictureHint === 'final') {
    text = splitSyllable(syllable).final;
    align = 'right';
  } else return;
  const shown = drawableText(shownPinyin(text, font), font);
  if (shown === '') return;
  let size = 0.78 * height;
  const fitted = font.widthOfTextAtSize(shown, size);
  if (fitted > width - 4) size = Math.max(0.55 * height, (size * (width - 4)) / fitted);
  const w = font.widthOfTextAtSize(shown, size);
  const left = align === 'left' ? x + 2 : align === 'right' ? x + width - 2 - w : x + (width - w) / 2;
  page.drawText(shown, { x: left, y: y + 0.28 * height + 0.05 * size, size, font, color });
}

/** Pinyin as this font shows it: with its tone marks in the CJK font, plain in the standard fonts. */
function shownPinyin(text: string, font: PDFFont): string {
  return canDrawCjk(font) ? text : withoutToneMarks(text);
}
