import { rgb } from 'pdf-lib';
import { drawAnswerEllipse } from '../../../kit/drillMarks';
import { PAGE_WIDTH, STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { rgbOf, themeAccentColor } from '../../../kit/theme';
import { renderDrillSheet } from '../shared/drillDocument';
import { drawPictureGroup, rowBox, type Box } from '../shared/drillLayout';
import { eyeCountPage, eyeCountPageCount } from './eyeCountPage';
import { eyeCountParams } from './eyeCountParams';

const ROW_GAP = 4;
const MARGIN = 56;
const CIRCLE_GAP = 8;
const GROUP_LOOK = { f: 0.78, zmax: 28, borderWidth: 0.8 };
const NUMBER_INK = rgb(0.122, 0.161, 0.22);

/** Row r's picture box and the centres and radius of its three number circles. */
export function eyeCountRowLayout(rows: number, r: number): { box: Box; radius: number; centres: number[]; centreY: number } {
  const { bottom, height, centre } = rowBox(rows, ROW_GAP, r);
  const radius = Math.min(15, 0.42 * height);
  const x0 = PAGE_WIDTH - MARGIN - (6 * radius + 2 * CIRCLE_GAP);
  const centres = [0, 1, 2].map((k) => x0 + radius + k * (2 * radius + CIRCLE_GAP));
  return { box: { x: MARGIN, y: bottom, w: x0 - 18 - MARGIN, h: height }, radius, centres, centreY: centre };
}

export async function generateEyeCountPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[eye-count] generate_pdf params=', rawParams);
  const params = eyeCountParams.read(rawParams);
  const pages = Array.from({ length: eyeCountPageCount(params) }, (_, e) => eyeCountPage(params, e));
  return renderDrillSheet(
    {
      code: 'eye-count',
      layout: STANDARD_FRAME,
      params,
      pages,
      title: { zh: '眼 识 数', en: 'How Many?' },
      description: () => ({ zh: '数一数，圈出正确的数字', en: 'Count and circle' }),
      instruction: { zh: '数一数每行有几个，把正确的数字圈起来！', en: 'Circle the correct number.' },
      answerInstruction: { zh: '答案版（红圈为正确数字）', en: 'Answer key' },
      drawContent({ page, fonts, theme, pictures, withAnswer }, model) {
        model.rows.forEach((row, r) => {
          const { box, radius, centres, centreY } = eyeCountRowLayout(model.rows.length, r);
          drawPictureGroup(page, theme, box, pictures.get(row.slug) ?? null, row.count, GROUP_LOOK);
          const size = 0.95 * radius;
          row.choices.forEach((n, k) => {
            page.drawCircle({ x: centres[k], y: centreY, size: radius, borderColor: rgbOf(themeAccentColor(theme, 0.3)), borderWidth: 1.2 });
            const text = String(n);
            const width = fonts.helveticaBold.widthOfTextAtSize(text, size);
            page.drawText(text, { x: centres[k] - width / 2, y: centreY - 0.36 * size, size, font: fonts.helveticaBold, color: NUMBER_INK });
          });
          if (withAnswer) drawAnswerEllipse(page, centres[row.answerIndex], centreY, radius + 4, radius + 4, 1.6);
        });
      },
    },
    options,
  );
}
