import { LineCapStyle, PDFDocument, rgb, type PDFFont, type PDFImage, type PDFPage } from 'pdf-lib';
import { embedSheetFonts, loadCjkFont, saveSheet } from '../../../kit/fonts';
import { drawPageFrame, STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { createPictureEmbedder, preloadImages } from '../../../kit/pictures';
import { ANSWER_RED, rgbOf, themeAccentColor } from '../../../kit/theme';
import { framePictures, pictureUrls, sheetSlugs } from '../sheetParts';
import { numberGridLayout, type NumberGridPage } from './grid';
import { gridPageCount, readGridParams } from './gridParams';

const CELL = 78;
const GRID_LEFT = 102.5;
const GRID_TOP = 677;
const NUMBER_INK = rgb(0.122, 0.161, 0.22);

/** Legend rows of up to five entries; a short last row is centred. */
export function legendSlots(n: number): { x: number; width: number; row: number }[] {
  const perRow = Math.min(5, n);
  const width = (390 - 4 * (perRow - 1)) / perRow;
  const slots: { x: number; width: number; row: number }[] = [];
  for (let i = 0; i < n; i++) {
    const row = Math.floor(i / perRow);
    const inRow = Math.min(perRow, n - row * perRow);
    const rowWidth = inRow * width + (inRow - 1) * 4;
    const left = GRID_LEFT + (390 - rowWidth) / 2;
    slots.push({ x: left + (i % perRow) * (width + 4), width, row });
  }
  return slots;
}

export async function generateNumberGridPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[number-grid] generate_pdf params=', rawParams);
  const params = readGridParams(rawParams);
  const cjkBytes = await loadCjkFont();
  const pageCount = gridPageCount(params);
  const layouts = Array.from({ length: pageCount }, (_, p) => numberGridLayout(params, p));
  // The pictures these pages draw, not every topic's: the same sheet, a fraction of the requests.
  await preloadImages(pictureUrls(sheetSlugs(layouts.map(({ theme, cells }) => ({ theme, slugs: cells.map((cell) => cell.slug) })))));

  const doc = await PDFDocument.create();
  const fonts = await embedSheetFonts(doc, cjkBytes);
  const picture = createPictureEmbedder(doc, (slug, error) => console.warn(`[number-grid] embed_png_failed slug=${slug}`, error));
  const instruction = fonts.hasCjk
    ? params.withAnswer
      ? '答案版（红字为正确数字）'
      : '看一看图片在第几格，把对应的数字写下来吧！'
    : params.withAnswer
      ? 'Answer key'
      : 'Write the number for each icon.';

  for (let p = 0; p < pageCount; p++) {
    const layout = layouts[p];
    const cellImages = await Promise.all(layout.cells.map((cell) => (cell.slug ? picture(cell.slug) : null)));
    const legendImages = await Promise.all(layout.indexItems.map((item) => picture(item.slug)));
    drawPageFrame(
      doc,
      fonts,
      STANDARD_FRAME,
      {
        theme: layout.theme,
        decorate: params.decorate,
        title: fonts.hasCjk ? '数字填空格' : 'Number Grid',
        description: fonts.hasCjk ? '按数字顺序，在格子里写上对应物品的数字' : 'Fill the number for each icon below',
        pageLabel: fonts.hasCjk ? `第 ${p + 1} / ${pageCount} 页` : `Page ${p + 1} / ${pageCount}`,
        instruction,
        pictures: await framePictures(picture, layout.theme, params.decorate),
      },
      (page) => {
        drawGrid(page, layout, cellImages, fonts.helveticaBold);
        drawLegend(page, layout, legendImages, fonts.helveticaBold, params.withAnswer);
      },
    );
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

function drawGrid(page: PDFPage, layout: NumberGridPage, images: readonly (PDFImage | null)[], bold: PDFFont): void {
  const line = rgbOf(themeAccentColor(layout.theme, 0.36));
  for (let i = 0; i <= 5; i++) {
    page.drawLine({ start: { x: GRID_LEFT, y: GRID_TOP - i * CELL }, end: { x: GRID_LEFT + 5 * CELL, y: GRID_TOP - i * CELL }, thickness: 0.9, color: line });
    page.drawLine({ start: { x: GRID_LEFT + i * CELL, y: GRID_TOP }, end: { x: GRID_LEFT + i * CELL, y: GRID_TOP - 5 * CELL }, thickness: 0.9, color: line });
  }
  layout.cells.forEach((cell, i) => {
    const cx = GRID_LEFT + (i % 5) * CELL + CELL / 2;
    const cy = GRID_TOP - Math.floor(i / 5) * CELL - CELL / 2;
    if (cell.slug) {
      const image = images[i];
      const side = 0.7 * CELL;
      if (image) page.drawImage(image, { x: cx - side / 2, y: cy - side / 2, width: side, height: side });
      return;
    }
    const size = 0.36 * CELL;
    const text = String(cell.number);
    page.drawText(text, { x: cx - bold.widthOfTextAtSize(text, size) / 2, y: cy - 0.36 * size, size, font: bold, color: NUMBER_INK });
  });
  page.drawLine({
    start: { x: 112.5, y: 273 },
    end: { x: 482.5, y: 273 },
    thickness: 1,
    color: rgbOf(themeAccentColor(layout.theme, 0.18)),
    lineCap: LineCapStyle.Round,
  });
}

function drawLegend(page: PDFPage, layout: NumberGridPage, images: readonly (PDFImage | null)[], bold: PDFFont, withAnswer: boolean): void {
  const slots = legendSlots(layout.indexItems.length);
  const edge = rgbOf(themeAccentColor(layout.theme, 0.36));
  layout.indexItems.forEach((item, i) => {
    const { x, width, row } = slots[i];
    const cx = x + width / 2;
    const pictureBottom = 259 - row * 60 - 30;
    const side = Math.min(25.8, 0.78 * width);
    const image = images[i];
    if (image) page.drawImage(image, { x: cx - side / 2, y: pictureBottom + (30 - side) / 2, width: side, height: side });
    const boxWidth = 0.64 * width;
    const boxBottom = pictureBottom - 24;
    page.drawRectangle({ x: cx - boxWidth / 2, y: boxBottom, width: boxWidth, height: 24, borderColor: edge, borderWidth: 1 });
    if (!withAnswer) return;
    const size = 0.62 * 24;
    const text = String(item.number);
    page.drawText(text, { x: cx - bold.widthOfTextAtSize(text, size) / 2, y: boxBottom + 12 - 0.36 * size, size, font: bold, color: ANSWER_RED });
  });
}
