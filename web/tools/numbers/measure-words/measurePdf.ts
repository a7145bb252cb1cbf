import { PDFDocument, rgb, type PDFFont, type PDFImage, type PDFPage } from 'pdf-lib';
import { drawableText, embedSheetFonts, loadCjkFont, saveSheet, type SheetFonts } from '../../../kit/fonts';
import { drawPageFrame, PAGE_HEIGHT, STANDARD_FRAME, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { createPictureEmbedder, preloadImages } from '../../../kit/pictures';
import { ANSWER_RED, rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';
import { drawCentredText, framePictures, pictureUrls, themeSlugs } from '../sheetParts';
import { measureCardSlots, measureThemeOfPage, pickMeasureCards, type Rect } from './measureCards';
import { measurePageCount, readMeasureParams } from './measureParams';
import { measureThemes, type MeasureWordEntry } from './measureTables';

export const MEASURE_FRAME: FrameLayout = { ...STANDARD_FRAME, subHeaderBaseline: PAGE_HEIGHT - 142 };
export const MEASURE_AREA: Rect = { x: 50, y: 130, width: 495, height: 537 };

const TEXT_INK = rgb(0.18, 0.2, 0.25);
const BLANK = '\u3000\u3000\u3000';

/** The answer version comes from the options when they say, else from the parameters. */
export function measureAnswerFlag(params: { withAnswer: boolean }, options: GenerateOptions): boolean {
  return typeof options.withAnswer === 'boolean' ? options.withAnswer : params.withAnswer;
}

/** The card's phrase in three parts: before, the measure word (or the blank), after. */
export function cardPhrase(entry: MeasureWordEntry, withAnswer: boolean): [string, string, string] {
  return ['一（', withAnswer ? entry.primary : BLANK, `）${entry.word}`];
}

export async function generateMeasureWordsPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[measure-words] generate_pdf params=', rawParams);
  const params = readMeasureParams(rawParams);
  const withAnswer = measureAnswerFlag(params, options);
  const cjkBytes = await loadCjkFont();
  const cards = pickMeasureCards(params);
  await preloadImages(pictureUrls(new Set([...cards.map((card) => card.slug), ...themeSlugs(measureThemes)])));

  const doc = await PDFDocument.create();
  const fonts = await embedSheetFonts(doc, cjkBytes);
  const picture = createPictureEmbedder(doc, (slug, error) => console.warn(`[measure-words] embed_failed slug=${slug}`, error));
  const pageCount = measurePageCount(params);
  const { perPage, count } = params;
  const gap = '    ';
  const description = fonts.hasCjk
    ? `${params.group === 'all' ? '全部 35 族混合' : `量词族：${params.group}`}${gap}每页 ${perPage} 卡${gap}共 ${count} 卡`
    : `${perPage}/page · total ${count}`;
  const instruction = fonts.hasCjk
    ? withAnswer
      ? '对照检查，鼓励多说一句完整的句子'
      : '看一看，想一想，把量词填进括号里'
    : withAnswer
      ? 'Check the answers.'
      : 'Fill in the measure word.';

  for (let p = 0; p < pageCount; p++) {
    const onPage = cards.slice(p * perPage, Math.min(count, p * perPage + perPage));
    const theme = measureThemeOfPage(params.seed, p);
    const images = await Promise.all(onPage.map((card) => picture(card.slug)));
    const first = p * perPage + 1;
    const last = first + onPage.length - 1;
    drawPageFrame(
      doc,
      fonts,
      MEASURE_FRAME,
      {
        theme,
        decorate: params.decorate,
        title: fonts.hasCjk ? '量词练习卡片' : 'Measure Words',
        titleColor: ANSWER_RED,
        titleSuffix: {
          text: fonts.hasCjk ? (withAnswer ? '（答案版）' : '（训练版）') : withAnswer ? '(Answers)' : '(Practice)',
          size: 14,
          color: withAnswer ? rgb(0.18, 0.45, 0.85) : rgb(0.4, 0.6, 0.85),
          gap: 6,
          rise: 1,
        },
        description,
        pageLabel: fonts.hasCjk
          ? first === last
            ? `第 ${first} / ${count} 卡`
            : `第 ${first}-${last} / ${count} 卡`
          : `Page ${p + 1} / ${pageCount}`,
        instruction,
        pictures: await framePictures(picture, theme, params.decorate),
      },
      (page) => {
        const slots = measureCardSlots(perPage, MEASURE_AREA);
        onPage.forEach((card, k) => drawCard(page, slots[k], card, images[k], theme, withAnswer, fonts));
      },
    );
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

function drawCard(page: PDFPage, slot: Rect, card: MeasureWordEntry, image: PDFImage | null, theme: PageTheme, withAnswer: boolean, fonts: SheetFonts): void {
  const { x, y, width: w, height: h } = slot;
  page.drawRectangle({ x, y, width: w, height: h, color: rgb(1, 1, 1), borderColor: rgbOf(themeAccentColor(theme, 0.3)), borderWidth: 1 });
  const band = Math.min(0.3 * h, 46);
  page.drawLine({ start: { x: x + 6, y: y + band }, end: { x: x + w - 6, y: y + band }, thickness: 0.6, color: rgb(0.6, 0.6, 0.6) });
  const side = Math.min(w - 20, h - band - 20);
  const px = x + (w - side) / 2;
  const py = y + band + (h - band - side) / 2;
  if (image) page.drawImage(image, { x: px, y: py, width: side, height: side });
  else if (fonts.cjk) drawCentredText(page, '图', x + w / 2, py + side / 2 - side / 4, fonts.cjk, side / 2, rgb(0.75, 0.75, 0.75));
  if (fonts.cjk) drawPhrase(page, cardPhrase(card, withAnswer), x + w / 2, y + band / 2, w, fonts.cjk, rgbOf(themeAccentColor(theme, 0.45)), withAnswer);
}

/** The phrase centred on the card; on the answer version the measure word stands out in the accent colour. */
function drawPhrase(page: PDFPage, parts: [string, string, string], cx: number, bandMiddle: number, w: number, font: PDFFont, accent: ReturnType<typeof rgb>, withAnswer: boolean): void {
  const shown = parts.map((part) => drawableText(part, font));
  let size = w < 130 ? 14 : w < 180 ? 18 : 22;
  const full = font.widthOfTextAtSize(shown.join(''), size);
  if (full > w - 12) size *= (w - 12) / full;
  const widths = shown.map((part) => font.widthOfTextAtSize(part, size));
  let pen = cx - widths.reduce((a, b) => a + b, 0) / 2;
  const baseline = bandMiddle - 0.35 * size;
  shown.forEach((part, i) => {
    if (part !== '') page.drawText(part, { x: pen, y: baseline, size, font, color: i === 1 && withAnswer ? accent : TEXT_INK });
    pen += widths[i];
  });
}
