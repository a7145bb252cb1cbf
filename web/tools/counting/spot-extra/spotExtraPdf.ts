import type { PDFImage, PDFPage } from 'pdf-lib';
import { drawAnswerEllipse } from '../../../kit/drillMarks';
import { STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';
import { renderDrillSheet } from '../shared/drillDocument';
import { clamp, rowBox, type Box } from '../shared/drillLayout';
import { spotExtraPage, spotExtraPageCount } from './spotExtraPage';
import { spotExtraParams } from './spotExtraParams';

const ROW_GAP = 12;
const BOX_WIDTH = 235.5;
const LEFT_X = 50;
const RIGHT_X = 309.5;
const PADDING = 8;

export interface BoxPictureLayout {
  side: number;
  /** Centre of each picture's cell. */
  centres: { x: number; y: number }[];
}

/**
 * n pictures in a box: one line of up to five, else two lines; each centred in its cell, a short
 * last line centred under the first.
 */
export function boxPictureLayout(box: Box, n: number): BoxPictureLayout {
  const columns = n <= 5 ? Math.max(n, 1) : Math.ceil(n / 2);
  const lines = Math.ceil(n / columns);
  const cellWidth = (box.w - 2 * PADDING) / columns;
  const cellHeight = (box.h - 2 * PADDING) / lines;
  const side = clamp(0.78 * Math.min(cellWidth, cellHeight), 18, 40);
  const top = box.y + box.h - PADDING;
  const centres = Array.from({ length: n }, (_, i) => {
    const line = Math.floor(i / columns);
    const inLine = line === lines - 1 ? n - line * columns : columns;
    const shift = ((columns - inLine) / 2) * cellWidth;
    return {
      x: box.x + PADDING + shift + ((i % columns) + 0.5) * cellWidth,
      y: top - (line + 0.5) * cellHeight,
    };
  });
  return { side, centres };
}

function drawPictureBox(page: PDFPage, theme: PageTheme, box: Box, images: (PDFImage | null)[]): BoxPictureLayout {
  page.drawRectangle({ x: box.x, y: box.y, width: box.w, height: box.h, borderColor: rgbOf(themeAccentColor(theme, 0.26)), borderWidth: 1 });
  const layout = boxPictureLayout(box, images.length);
  images.forEach((image, i) => {
    if (!image) return;
    const { x, y } = layout.centres[i];
    page.drawImage(image, { x: x - layout.side / 2, y: y - layout.side / 2, width: layout.side, height: layout.side });
  });
  return layout;
}

export async function generateSpotExtraPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[spot-extra] generate_pdf params=', rawParams);
  const params = spotExtraParams.read(rawParams);
  const pages = Array.from({ length: spotExtraPageCount(params) }, (_, e) => spotExtraPage(params, e));
  return renderDrillSheet(
    {
      code: 'spot-extra',
      layout: STANDARD_FRAME,
      params,
      pages,
      title: { zh: '观 察 练 习', en: 'Spot Extra' },
      description: () => ({ zh: '右边比左边多了什么？把它圈出来', en: 'Circle the extra one' }),
      instruction: { zh: '对比一下左右两边，右边多出的物品在哪？把它圈出来！', en: "Circle what's extra on the right." },
      answerInstruction: { zh: '答案版（红圈为多出的物品）', en: 'Answer key' },
      drawContent({ page, theme, pictures, withAnswer }, model) {
        const image = (slug: string) => pictures.get(slug) ?? null;
        model.rows.forEach((row, r) => {
          const { bottom, height } = rowBox(model.rows.length, ROW_GAP, r);
          drawPictureBox(page, theme, { x: LEFT_X, y: bottom, w: BOX_WIDTH, h: height }, row.left.map(image));
          const right = drawPictureBox(page, theme, { x: RIGHT_X, y: bottom, w: BOX_WIDTH, h: height }, row.right.map(image));
          if (withAnswer) {
            const { x, y } = right.centres[row.extraIndex];
            drawAnswerEllipse(page, x, y, 0.62 * right.side, 0.62 * right.side, 1.6);
          }
        });
      },
    },
    options,
  );
}
