import { rgb } from 'pdf-lib';
import { saveSheet } from '../../../kit/fonts';
import { drawPageFrame, PAGE_HEIGHT, standardPageLabel, STANDARD_FRAME, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { drawCenteredLine } from '../../../kit/sheetText';
import { rgbOf, themeAccentColor } from '../../../kit/theme';
import { framePictures, openSheetDocument, themeSlugs } from '../common/sheetDocument';
import { strokePolylines } from '../common/strokes';
import { readNumberTrailParams } from './numberTrailParams';
import { numberTrailTopics } from './numberTrailTopics';
import { makeTrailPage, trailBoard } from './trail';

const TRAIL_FRAME: FrameLayout = { ...STANDARD_FRAME, titleBaseline: PAGE_HEIGHT - 110, titlePictureSize: 32, titleSize: 24, englishBrand: 'long' };
const LINE_INK = rgb(0.3, 0.32, 0.38);
const LEGEND_TOP = PAGE_HEIGHT - 175;

export function numberTrailSlugs(): string[] {
  return [...themeSlugs(numberTrailTopics), ...numberTrailTopics.flatMap((topic) => topic.pool)];
}

export async function generateNumberTrailPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[number-trail] generate_pdf params=', rawParams);
  const params = readNumberTrailParams(rawParams);
  const { doc, fonts, picture } = await openSheetDocument(
    { tag: 'number-trail', preload: 'preload_slugs', embedFailed: 'embed_png_failed slug' },
    numberTrailSlugs(),
  );
  const n = params.trailLength;
  for (let p = 0; p < params.count; p++) {
    const page = makeTrailPage(params, p);
    const { theme } = page;
    const legendImages = await Promise.all(page.legend.map((slug) => picture(slug)));
    const frame = {
      theme,
      decorate: params.decorate,
      title: fonts.hasCjk ? theme.title : 'Trail',
      description: fonts.hasCjk ? `按 1 → ${n} 的顺序，在每道题里画线连一连` : `Connect 1 → ${n} in order on each board`,
      pageLabel: standardPageLabel(p + 1, params.count, fonts.hasCjk),
      instruction: params.withAnswer
        ? fonts.hasCjk
          ? '答案版（灰线为参考连线）'
          : 'Answer key'
        : fonts.hasCjk
          ? '看顶部图例的数字顺序，在每个小框里依次连线吧！'
          : 'Follow the order shown in the legend.',
      pictures: await framePictures(picture, theme, params.decorate),
    };
    drawPageFrame(doc, fonts, TRAIL_FRAME, frame, (pdfPage) => {
      // Legend: the pictures in order, each over its number.
      const cellWidth = 475 / n;
      const edge = rgbOf(themeAccentColor(theme, 0.25));
      pdfPage.drawRectangle({ x: 60, y: LEGEND_TOP - 80, width: 475, height: 80, borderColor: edge, borderWidth: 1 });
      const side = Math.min(42, 0.55 * cellWidth, 41.6);
      for (let i = 0; i < n; i++) {
        const left = 60 + i * cellWidth;
        if (i > 0) pdfPage.drawLine({ start: { x: left, y: LEGEND_TOP - 6 }, end: { x: left, y: LEGEND_TOP - 74 }, thickness: 0.6, color: edge });
        const image = legendImages[i];
        if (image) pdfPage.drawImage(image, { x: left + (cellWidth - side) / 2, y: LEGEND_TOP - 8 - side, width: side, height: side });
        drawCenteredLine(pdfPage, String(i + 1), left + cellWidth / 2, LEGEND_TOP - 80 + 8, {
          font: fonts.cjk ?? fonts.helveticaBold,
          size: 18,
          color: rgbOf(themeAccentColor(theme, 0.4)),
        });
      }
      for (let k = 0; k < params.boards; k++) {
        const { cell, points, side: s } = trailBoard(page, k, params.boards, n);
        pdfPage.drawRectangle({ x: cell.x + 4, y: cell.y + 4, width: cell.w - 8, height: cell.h - 8, borderColor: rgbOf(themeAccentColor(theme, 0.3)), borderWidth: 1.2 });
        pdfPage.drawRectangle({ x: cell.x + 7, y: cell.y + 7, width: cell.w - 14, height: cell.h - 14, borderColor: rgbOf(themeAccentColor(theme, 0.18)), borderWidth: 0.5 });
        if (params.withAnswer || (k === 0 && params.showFirstAsExample)) {
          const segments = points.slice(1).map((point, i) => [points[i], point] as const);
          strokePolylines(pdfPage, segments, LINE_INK, 0.9, params.withAnswer ? undefined : [3, 2]);
        }
        points.forEach(([x, y], i) => {
          const image = legendImages[i];
          if (image) pdfPage.drawImage(image, { x: x - s / 2, y: y - s / 2, width: s, height: s });
        });
      }
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}
