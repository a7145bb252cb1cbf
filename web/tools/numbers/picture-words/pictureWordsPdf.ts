import { PDFDocument, rgb, type PDFFont, type PDFImage, type PDFPage } from 'pdf-lib';
import { drawableText, embedSheetFonts, loadCjkFont, saveSheet, type SheetFonts } from '../../../kit/fonts';
import { drawPageFrame, STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { createPictureEmbedder, preloadImages } from '../../../kit/pictures';
import { drawCentredText, framePictures, pictureUrls, themeSlugs } from '../sheetParts';
import { vocabCategoryOrder, vocabCategoryThemes, type HanziEntry } from '../vocabulary/vocabulary';
import { cardSlots, pickWordCards, type Rect } from './cards';
import { pictureWordsPageCount, readPictureWordsParams, wordLevelEnglish, wordLevelLabels, type CardLayout, type PictureWordsParams } from './pictureWordsParams';

export const CARD_AREA: Rect = { x: 50, y: 130, width: 495, height: 537 };

interface CardMeasures {
  textSizes: readonly [number, number, number];
  maxPicture: number;
  pictureOfWidth: number;
  pictureOfHeight: number;
  pinyinSize: number;
  gapUnderPicture: number;
  gapUnderPinyin: number;
  gapUnderText: number;
}

const MEASURES: Readonly<Record<CardLayout, CardMeasures>> = {
  1: { textSizes: [104, 88, 72], maxPicture: 230, pictureOfWidth: 0.48, pictureOfHeight: 0.43, pinyinSize: 28, gapUnderPicture: 16, gapUnderPinyin: 14, gapUnderText: 16 },
  4: { textSizes: [44, 38, 32], maxPicture: 124, pictureOfWidth: 0.54, pictureOfHeight: 0.48, pinyinSize: 15, gapUnderPicture: 8, gapUnderPinyin: 5, gapUnderText: 4 },
  9: { textSizes: [30, 26, 22], maxPicture: 72, pictureOfWidth: 0.48, pictureOfHeight: 0.43, pinyinSize: 12, gapUnderPicture: 4, gapUnderPinyin: 2, gapUnderText: 4 },
};

const TEXT_INK = rgb(0.122, 0.161, 0.22);
const GREY = (g: number) => rgb(g, g, g);

/** "第 a-b / T 卡", or "第 a / T 卡" for a page of one card. */
export function cardRangeLabel(first: number, last: number, total: number): string {
  return first === last ? `第 ${first} / ${total} 卡` : `第 ${first}-${last} / ${total} 卡`;
}

export async function generatePictureWordsPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[picture-words] generate_pdf params=', rawParams);
  const params = readPictureWordsParams(rawParams);
  const cjkBytes = await loadCjkFont();
  const cards = pickWordCards(params);
  const themes = vocabCategoryOrder.map((key) => vocabCategoryThemes[key]);
  const slugs = new Set([...cards.map((card) => card.emoji), ...themeSlugs(themes)]);
  console.info(`[picture-words] preload_emojis count=${slugs.size}`);
  await preloadImages(pictureUrls(slugs));

  const doc = await PDFDocument.create();
  const fonts = await embedSheetFonts(doc, cjkBytes);
  const picture = createPictureEmbedder(doc, (slug, error) => console.warn(`[picture-words] embed_emoji_failed emoji=${slug}`, error));
  const pageCount = pictureWordsPageCount(params);
  const { perPage, count } = params;
  const description = fonts.hasCjk
    ? `难度：${wordLevelLabels[params.level]}    每页 ${perPage} 卡    共 ${count} 卡`
    : `${wordLevelEnglish[params.level]} · ${perPage}/page · total ${count}`;
  const instruction = fonts.hasCjk
    ? perPage === 9
      ? '沿虚线剪开，做你的识字 flashcard 吧！'
      : '跟着读一读，再用田字格描一描'
    : 'Read aloud and trace.';

  for (let p = 0; p < pageCount; p++) {
    const onPage = cards.slice(p * perPage, Math.min(count, p * perPage + perPage));
    const theme = vocabCategoryThemes[onPage[0].category];
    const images = await Promise.all(onPage.map((card) => picture(card.emoji)));
    const first = p * perPage + 1;
    drawPageFrame(
      doc,
      fonts,
      STANDARD_FRAME,
      {
        theme,
        decorate: params.decorate,
        title: fonts.hasCjk ? theme.title : 'Picture Words',
        description,
        pageLabel: fonts.hasCjk ? cardRangeLabel(first, first + onPage.length - 1, count) : `Page ${p + 1} / ${pageCount}`,
        instruction,
        pictures: await framePictures(picture, theme, params.decorate),
      },
      (page) => {
        if (perPage !== 1) drawCuttingLines(page, perPage);
        const slots = cardSlots(perPage, CARD_AREA);
        onPage.forEach((card, k) => drawCard(page, slots[k], card, images[k], params, fonts));
      },
    );
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

/** Dashed lines along the area's edges and through the middle of each gap between cards. */
function drawCuttingLines(page: PDFPage, perPage: number): void {
  const { x, y, width, height } = CARD_AREA;
  const line = (x1: number, y1: number, x2: number, y2: number) =>
    page.drawLine({ start: { x: x1, y: y1 }, end: { x: x2, y: y2 }, thickness: 0.5, color: GREY(0.65), dashArray: [4, 3] });
  const n = perPage === 4 ? 2 : 3;
  const slotWidth = (width - 12 * (n - 1)) / n;
  const slotHeight = (height - 12 * (n - 1)) / n;
  const xs = [x, x + width];
  const ys = [y, y + height];
  for (let i = 1; i < n; i++) {
    xs.push(x + i * slotWidth + (i - 1) * 12 + 6);
    ys.push(y + height - i * slotHeight - (i - 1) * 12 - 6);
  }
  for (const lx of xs) line(lx, y, lx, y + height);
  for (const ly of ys) line(x, ly, x + width, ly);
}

function drawCard(page: PDFPage, slot: Rect, card: HanziEntry, image: PDFImage | null, params: PictureWordsParams, fonts: SheetFonts): void {
  const m = MEASURES[params.perPage];
  const cjk = fonts.cjk;
  const text = card.word ?? card.char;
  const lengthClass = Math.min(3, [...text].length);
  let textSize = m.textSizes[lengthClass - 1];
  if (cjk) {
    const width = cjk.widthOfTextAtSize(drawableText(text, cjk), textSize);
    if (width > 0.88 * slot.width) textSize *= (0.88 * slot.width) / width;
  }
  const side = Math.min(m.maxPicture, m.pictureOfWidth * slot.width, m.pictureOfHeight * slot.height);
  const contentHeight = side + m.gapUnderPicture + (params.showPinyin ? m.pinyinSize + m.gapUnderPinyin : 0) + 0.9 * textSize;
  const slotTop = slot.y + slot.height;
  const cx = slot.x + slot.width / 2;
  let top = params.perPage === 1 ? slotTop - 20 : slot.y + (slot.height + contentHeight) / 2;

  if (image) page.drawImage(image, { x: cx - side / 2, y: top - side, width: side, height: side });
  else if (cjk) drawCentredText(page, '图', cx, top - 0.85 * side, cjk, 0.7 * side, GREY(0.7));
  top -= side + m.gapUnderPicture;

  if (params.showPinyin && cjk) {
    drawPinyin(page, card.pinyin, text, lengthClass, cx, top - m.pinyinSize, cjk, m.pinyinSize, textSize);
  }
  if (params.showPinyin) top -= m.pinyinSize + m.gapUnderPinyin;

  if (cjk) drawCentredText(page, text, cx, top - 0.85 * textSize, cjk, textSize, TEXT_INK);
  top -= 0.9 * textSize + m.gapUnderText;

  if (params.perPage !== 1 || !cjk) return;
  drawCentredText(page, card.hint, cx, top - 13, cjk, 13, rgb(0.55, 0.55, 0.6));
  top -= 21;
  if (params.showGrid) drawTracingBoxes(page, [...text].slice(0, 3), cx, top - 2, cjk);
}

/** Syllables that would run into each other over their characters are shown as one reading. */
const SYLLABLE_GAP = 2;

/**
 * Each syllable over its own character when they pair up, else the whole reading centred. Long
 * syllables over small characters (yíng huǒ chóng over 萤火虫 on a small card) would print as one
 * run of letters; they too are shown as the whole reading, with its blanks.
 */
export function pinyinOverCharacters(pinyin: string, text: string, lengthClass: number, font: PDFFont, size: number, textSize: number): { syllables: string[]; share: number } | null {
  const syllables = pinyin.split(' ');
  if (lengthClass <= 1 || syllables.length !== lengthClass) return null;
  const share = font.widthOfTextAtSize(drawableText(text, font), textSize) / lengthClass;
  const widths = syllables.map((syllable) => font.widthOfTextAtSize(drawableText(syllable, font), size));
  // Neighbours stand one share apart, centre to centre: half of each must fit in it with a gap.
  const fits = widths.every((width, i) => i === 0 || (widths[i - 1] + width) / 2 + SYLLABLE_GAP <= share);
  return fits ? { syllables, share } : null;
}

function drawPinyin(page: PDFPage, pinyin: string, text: string, lengthClass: number, cx: number, baseline: number, font: PDFFont, size: number, textSize: number): void {
  const paired = pinyinOverCharacters(pinyin, text, lengthClass, font, size, textSize);
  if (paired) {
    const left = cx - (paired.share * lengthClass) / 2;
    paired.syllables.forEach((syllable, i) => drawCentredText(page, syllable, left + paired.share * (i + 0.5), baseline, font, size, GREY(0.43)));
    return;
  }
  drawCentredText(page, pinyin, cx, baseline, font, size, GREY(0.43));
}

const BOX = 60;

function drawTracingBoxes(page: PDFPage, chars: string[], cx: number, boxTop: number, font: PDFFont): void {
  for (let i = 0; i < 4; i++) {
    const x = cx - 141 + i * 74;
    const y = boxTop - BOX;
    page.drawRectangle({ x, y, width: BOX, height: BOX, borderColor: GREY(0.5), borderWidth: 0.6 });
    const dash = { thickness: 0.4, color: GREY(0.7), dashArray: [3, 2] };
    page.drawLine({ start: { x, y: y + BOX / 2 }, end: { x: x + BOX, y: y + BOX / 2 }, ...dash });
    page.drawLine({ start: { x: x + BOX / 2, y }, end: { x: x + BOX / 2, y: y + BOX }, ...dash });
    const char = chars[i];
    if (char !== undefined) {
      const size = 0.78 * BOX;
      drawCentredText(page, char, x + BOX / 2, y + (BOX - 0.85 * size) / 2, font, size, GREY(0.85));
    }
  }
}
