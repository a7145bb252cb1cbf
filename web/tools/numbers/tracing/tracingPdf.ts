import { PDFDocument, type PDFFont, type PDFPage } from 'pdf-lib';
import { embedSheetFonts, loadCjkFont, saveSheet } from '../../../kit/fonts';
import { drawPageFrame, PAGE_HEIGHT, STANDARD_FRAME, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { createPictureEmbedder, preloadImages } from '../../../kit/pictures';
import { DARK_INK, PALE_INK, cellTextPen, drawWritingCell, framePictures, pictureUrls, themeSlugs, withRegularTitle } from '../sheetParts';
import { tracingPages, type TracingPage } from './tracingLayout';
import { tracingThemes } from './tracingTables';

/** The copybook's frame: title lifted, smaller title pictures, brand line a little higher. */
export const TRACING_FRAME: FrameLayout = {
  ...STANDARD_FRAME,
  titleBaseline: PAGE_HEIGHT - 110,
  titlePictureSize: 32,
  brandY: 55,
  englishBrand: 'long',
};

export async function generateTracingPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[tracing] generate_pdf params=', rawParams);
  const cjkBytes = await loadCjkFont();
  const slugs = themeSlugs(tracingThemes);
  console.info(`[tracing] preload_emojis count=${slugs.length}`);
  await preloadImages(pictureUrls(slugs));

  const doc = await PDFDocument.create();
  const fonts = withRegularTitle(await embedSheetFonts(doc, cjkBytes));
  const picture = createPictureEmbedder(doc, (slug, error) => console.warn(`[tracing] embed_emoji_failed emoji=${slug}`, error));
  const pages = tracingPages(rawParams);
  for (let p = 0; p < pages.length; p++) {
    const page = pages[p];
    const first = page.chars[0].trim();
    drawPageFrame(
      doc,
      fonts,
      TRACING_FRAME,
      {
        theme: page.theme,
        decorate: true,
        title: fonts.hasCjk ? `练 写：${first}` : `Trace: ${first}`,
        description: fonts.hasCjk ? '沿着灰色笔画描一描，再自己写一写' : 'Trace along the gray strokes',
        pageLabel: fonts.hasCjk ? `第 ${p + 1} / ${pages.length} 页` : `Page ${p + 1} / ${pages.length}`,
        instruction: fonts.hasCjk ? '认真写，每一笔都踩在灰色上哦！' : 'Trace carefully on the gray strokes!',
        pictures: await framePictures(picture, page.theme, true),
      },
      (pdfPage) => drawGrid(pdfPage, page, fonts.text),
    );
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

function drawGrid(pdfPage: PDFPage, page: TracingPage, font: PDFFont): void {
  const { side, cols } = page;
  const top = page.y + page.lines.length * side;
  page.lines.forEach((line, r) => {
    const y = top - (r + 1) * side;
    const pen = cellTextPen(line.char, font, 0.7 * side);
    for (let c = 0; c < cols; c++) {
      const x = page.x + c * side;
      drawWritingCell(pdfPage, x, y, side, { edgeWidth: 1.2, guideWidth: 0.6 });
      const dark = line.first && c === 0;
      pen?.(pdfPage, x + side / 2, y + side / 2, dark ? DARK_INK : PALE_INK);
    }
  });
}
