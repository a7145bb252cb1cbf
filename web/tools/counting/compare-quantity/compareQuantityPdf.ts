import { STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { drawAnswerRect } from '../../../kit/drillMarks';
import { renderDrillSheet, type Bilingual } from '../shared/drillDocument';
import { drawPictureGroup, rowBox, type Box } from '../shared/drillLayout';
import { compareQuantityPage, comparePageCount, type ComparePage } from './compareQuantityPage';
import { compareQuantityParams } from './compareQuantityParams';

const ROW_GAP = 8;
const BOX_WIDTH = 225.5;
const LEFT_X = 60;
const RIGHT_X = 309.5;
const GROUP_LOOK = { f: 0.72, zmax: 38, borderWidth: 1 };

const TEXTS = {
  more: {
    description: { zh: '圈出数量多的一组', en: 'Circle the side' },
    instruction: { zh: '看一看，圈出数量多的那一组吧！', en: 'Circle the correct side.' },
  },
  less: {
    description: { zh: '圈出数量少的一组', en: 'Circle the side' },
    instruction: { zh: '看一看，圈出数量少的那一组吧！', en: 'Circle the correct side.' },
  },
} satisfies Record<string, Record<string, Bilingual>>;

export function compareRowBoxes(rows: number, r: number): { left: Box; right: Box } {
  const { bottom, height } = rowBox(rows, ROW_GAP, r);
  return { left: { x: LEFT_X, y: bottom, w: BOX_WIDTH, h: height }, right: { x: RIGHT_X, y: bottom, w: BOX_WIDTH, h: height } };
}

export async function generateCompareQuantityPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[compare-quantity] generate_pdf params=', rawParams);
  const params = compareQuantityParams.read(rawParams);
  const pages: ComparePage[] = Array.from({ length: comparePageCount(params) }, (_, e) => compareQuantityPage(params, e));
  const texts = TEXTS[params.mode === 'less' ? 'less' : 'more'];
  return renderDrillSheet(
    {
      code: 'compare-quantity',
      layout: STANDARD_FRAME,
      params,
      pages,
      title: { zh: '比较多少', en: 'Compare' },
      description: () => texts.description,
      instruction: texts.instruction,
      answerInstruction: { zh: '答案版（红框为正确选项）', en: 'Answer key' },
      drawContent({ page, theme, pictures, withAnswer }, model) {
        model.rows.forEach((row, r) => {
          const { left, right } = compareRowBoxes(model.rows.length, r);
          drawPictureGroup(page, theme, left, pictures.get(row.leftSlug) ?? null, row.leftCount, GROUP_LOOK);
          drawPictureGroup(page, theme, right, pictures.get(row.rightSlug) ?? null, row.rightCount, GROUP_LOOK);
          if (withAnswer) {
            const box = row.answerSide === 'left' ? left : right;
            drawAnswerRect(page, box.x - 3, box.y - 3, box.w + 6, box.h + 6, 1.8);
          }
        });
      },
    },
    options,
  );
}
