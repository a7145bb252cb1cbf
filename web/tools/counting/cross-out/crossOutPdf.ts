import { rgb, type PDFImage, type PDFPage } from 'pdf-lib';
import type { SheetFonts } from '../../../kit/fonts';
import { drawAnswerSlash } from '../../../kit/drillMarks';
import { PAGE_HEIGHT, PAGE_WIDTH, STANDARD_FRAME, standardPageLabel, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { drawTextLine, textWidth } from '../../../kit/sheetText';
import { rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';
import { renderDrillSheet, say } from '../shared/drillDocument';
import { crossOutPage, crossOutPageCount, type CrossOutPage } from './crossOutPage';
import { crossOutParams } from './crossOutParams';

/** The standard frame without its sub-header: this sheet writes its own line with the targets. */
const CROSS_OUT_FRAME: FrameLayout = { ...STANDARD_FRAME, subHeaderDecorations: false };

const SUB_HEADER_Y = PAGE_HEIGHT - 138;
const SUB_HEADER_SIZE = 12;
const TARGET_SIDE = 18;
const GRID_LEFT = 50;
const GRID_WIDTH = 495;
const GRID_BOTTOM = 110;
const GRID_TOP = PAGE_HEIGHT - 172;
const GREY = rgb(0.43, 0.43, 0.43);

export interface GridGeometry {
  side: number;
  left: number;
  top: number;
}

/** Square cells as large as the area allows, the grid centred in it. */
export function crossOutGridGeometry(cols: number, rows: number): GridGeometry {
  const side = Math.min(GRID_WIDTH / cols, (GRID_TOP - GRID_BOTTOM) / rows);
  return {
    side,
    left: GRID_LEFT + (GRID_WIDTH - cols * side) / 2,
    top: GRID_TOP - ((GRID_TOP - GRID_BOTTOM) - rows * side) / 2,
  };
}

/** "用 \ 划掉所有的", the target pictures, then the page label: one centred line. */
function drawTargetLine(page: PDFPage, fonts: SheetFonts, theme: PageTheme, targets: (PDFImage | null)[], label: string): void {
  const textStyle = { font: fonts.text, size: SUB_HEADER_SIZE, color: GREY };
  const labelStyle = { font: fonts.text, size: SUB_HEADER_SIZE, color: rgbOf(themeAccentColor(theme, 0.36)) };
  const text = say({ zh: '用 \\ 划掉所有的', en: 'Cross out all' }, fonts);
  const textW = textWidth(text, textStyle);
  const picturesW = targets.length * TARGET_SIDE + (targets.length - 1) * 6;
  const labelW = textWidth(label, labelStyle);
  let x = (PAGE_WIDTH - (textW + 6 + picturesW + 16 + labelW)) / 2;
  drawTextLine(page, text, x, SUB_HEADER_Y, textStyle);
  x += textW + 6;
  targets.forEach((image, i) => {
    if (image) page.drawImage(image, { x: x + i * (TARGET_SIDE + 6), y: SUB_HEADER_Y - 5, width: TARGET_SIDE, height: TARGET_SIDE });
  });
  x += picturesW + 16;
  drawTextLine(page, label, x, SUB_HEADER_Y, labelStyle);
}

function drawGrid(page: PDFPage, model: CrossOutPage, theme: PageTheme, images: (PDFImage | null)[], withAnswer: boolean): void {
  const { side, left, top } = crossOutGridGeometry(model.cols, model.rows);
  const edge = rgbOf(themeAccentColor(theme, 0.22));
  const picture = 0.74 * side;
  model.grid.forEach((line, r) => {
    line.forEach((kind, c) => {
      const x = left + c * side;
      const y = top - (r + 1) * side;
      page.drawRectangle({ x, y, width: side, height: side, borderColor: edge, borderWidth: 0.7 });
      const image = images[kind];
      const cx = x + side / 2;
      const cy = y + side / 2;
      if (image) page.drawImage(image, { x: cx - picture / 2, y: cy - picture / 2, width: picture, height: picture });
      if (withAnswer && kind < model.targetKinds) drawAnswerSlash(page, cx, cy, 0.37 * side, 1.6);
    });
  });
}

export async function generateCrossOutPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[cross-out] generate_pdf params=', rawParams);
  const params = crossOutParams.read(rawParams);
  const pageCount = crossOutPageCount(params);
  const pages = Array.from({ length: pageCount }, (_, e) => crossOutPage(params, e));
  return renderDrillSheet(
    {
      code: 'cross-out',
      layout: CROSS_OUT_FRAME,
      params,
      pages,
      title: { zh: '划 消 乐', en: 'Cross Out' },
      description: () => ({ zh: '', en: '' }),
      pageLabel: () => '',
      instruction: { zh: '找一找，把上面的目标图案全部划掉吧！', en: 'Cross out the targets.' },
      answerInstruction: { zh: '答案版（红色斜线为应划消位置）', en: 'Answer key' },
      drawContent({ page, fonts, theme, pictures, withAnswer }, model, e) {
        const images = model.slugs.map((slug) => pictures.get(slug) ?? null);
        drawTargetLine(page, fonts, theme, images.slice(0, model.targetKinds), standardPageLabel(e + 1, pageCount, fonts.hasCjk));
        drawGrid(page, model, theme, images, withAnswer);
      },
    },
    options,
  );
}
