import { rgb, type PDFFont, type PDFPage } from 'pdf-lib';
import { allCountTopicSlugs, pickCountTopic } from '../../../catalogue/countPools';
import { saveSheet } from '../../../kit/fonts';
import { drawPageFrame, PAGE_WIDTH, standardPageLabel, STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { effectiveSeed } from '../../../kit/random';
import { rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';
import { framePictures, openSheetDocument } from '../common/sheetDocument';
import { gridMergeColors, readGridMergeParams } from './gridMergeParams';
import { makeMergeRows } from './mergeRows';

const BAND_TOP = 674;
const BAND_HEIGHT = 564;
const ROW_GAP = 12;
const SIGN_GREY = rgb(0.43, 0.43, 0.43);

/** Row i's grid side and the bottom of its grids. */
export function mergeRowGeometry(rows: number, i: number): { side: number; bottom: number } {
  const h = (BAND_HEIGHT - ROW_GAP * (rows - 1)) / rows;
  const side = Math.min(0.92 * h, 90);
  const bandTop = BAND_TOP - i * (h + ROW_GAP);
  return { side, bottom: bandTop - h / 2 - side / 2 };
}

export async function generateGridMergePdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[grid-merge] generate_pdf params=', rawParams);
  const params = readGridMergeParams(rawParams);
  const { doc, fonts, picture } = await openSheetDocument({ tag: 'grid-merge', embedFailed: 'embed_png_failed slug' }, allCountTopicSlugs(), {
    quiet: true,
  });
  const fill = gridMergeColors.find((c) => c.key === params.color)!.fill;
  for (let p = 0; p < params.count; p++) {
    const rows = makeMergeRows(params, p);
    const theme = pickCountTopic((effectiveSeed(params.seed) * 7919 + p * 131) * 37 + p * 101, params.topic);
    const frame = {
      theme,
      decorate: params.decorate,
      title: fonts.hasCjk ? '方 格 推 理' : 'Grid Merge',
      description: fonts.hasCjk ? '把左右两个网格合并起来，在第三个网格涂色' : 'Merge two grids',
      pageLabel: standardPageLabel(p + 1, params.count, fonts.hasCjk),
      instruction: params.withAnswer
        ? fonts.hasCjk
          ? '答案版（第三个网格已填合并结果）'
          : 'Answer key'
        : fonts.hasCjk
          ? '把左右两个网格的彩格合在一起，在第三个网格涂出来！'
          : 'Color the merged grid.',
      pictures: await framePictures(picture, theme, params.decorate),
    };
    drawPageFrame(doc, fonts, STANDARD_FRAME, frame, (page) => {
      rows.forEach((row, i) => {
        const { side, bottom } = mergeRowGeometry(params.rows, i);
        const total = 3 * side + 2 * 16 + 4 * 8;
        let x = (PAGE_WIDTH - total) / 2;
        const middle = bottom + side / 2;
        drawGrid(page, theme, x, bottom, side, row.a, fill);
        x += side + 8;
        drawSign(page, fonts.helveticaBold, '+', x, middle);
        x += 16 + 8;
        drawGrid(page, theme, x, bottom, side, row.b, fill);
        x += side + 8;
        drawSign(page, fonts.helveticaBold, '=', x, middle);
        x += 16 + 8;
        drawGrid(page, theme, x, bottom, side, params.withAnswer ? row.merged : [], fill);
      });
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

function drawSign(page: PDFPage, font: PDFFont, sign: string, x: number, middle: number): void {
  const size = 18;
  const width = font.widthOfTextAtSize(sign, size);
  page.drawText(sign, { x: x + (16 - width) / 2, y: middle - 9, size, font, color: SIGN_GREY });
}

function drawGrid(page: PDFPage, theme: PageTheme, left: number, bottom: number, side: number, cells: readonly boolean[], fill: readonly number[]): void {
  const cell = side / 3;
  const top = bottom + side;
  cells.forEach((on, n) => {
    if (!on) return;
    page.drawRectangle({ x: left + (n % 3) * cell, y: top - (Math.floor(n / 3) + 1) * cell, width: cell, height: cell, color: rgb(fill[0], fill[1], fill[2]) });
  });
  const ink = rgbOf(themeAccentColor(theme, 0.36));
  for (let i = 0; i <= 3; i++) {
    page.drawLine({ start: { x: left + i * cell, y: bottom }, end: { x: left + i * cell, y: top }, thickness: 0.8, color: ink });
    page.drawLine({ start: { x: left, y: bottom + i * cell }, end: { x: left + side, y: bottom + i * cell }, thickness: 0.8, color: ink });
  }
}
