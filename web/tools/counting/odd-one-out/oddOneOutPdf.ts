import { drawAnswerEllipse } from '../../../kit/drillMarks';
import { STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { rgbOf, themeAccentColor } from '../../../kit/theme';
import { renderDrillSheet } from '../shared/drillDocument';
import { rowBox } from '../shared/drillLayout';
import { oddOneOutPage, oddOneOutPageCount } from './oddOneOutPage';
import { oddOneOutParams } from './oddOneOutParams';

const ROW_GAP = 10;
const BOX_X = 50;
const BOX_WIDTH = 495;

export async function generateOddOneOutPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[odd-one-out] generate_pdf params=', rawParams);
  const params = oddOneOutParams.read(rawParams);
  const pages = Array.from({ length: oddOneOutPageCount(params) }, (_, e) => oddOneOutPage(params, e));
  return renderDrillSheet(
    {
      code: 'odd-one-out',
      layout: STANDARD_FRAME,
      params,
      pages,
      title: { zh: '找不同种类', en: 'Odd One Out' },
      description: () => ({ zh: '圈出每行不一样的那一个', en: 'Circle the odd one' }),
      instruction: { zh: '看一看，每行有一个和别的不同种类，把它圈出来！', en: "Circle the one that doesn't belong." },
      answerInstruction: { zh: '答案版（红圈为异类物品）', en: 'Answer key' },
      drawContent({ page, theme, pictures, withAnswer }, model) {
        model.rows.forEach((row, r) => {
          const { bottom, height, centre } = rowBox(model.rows.length, ROW_GAP, r);
          page.drawRectangle({ x: BOX_X, y: bottom, width: BOX_WIDTH, height, borderColor: rgbOf(themeAccentColor(theme, 0.22)), borderWidth: 1 });
          const cell = BOX_WIDTH / row.slugs.length;
          const side = Math.min(0.74 * cell, 0.78 * height);
          row.slugs.forEach((slug, i) => {
            const image = pictures.get(slug) ?? null;
            if (!image) return; // nothing to ring either
            const cx = BOX_X + (i + 0.5) * cell;
            page.drawImage(image, { x: cx - side / 2, y: centre - side / 2, width: side, height: side });
            if (withAnswer && i === row.oddIndex) drawAnswerEllipse(page, cx, centre, 0.6 * side, 0.6 * side, 1.6);
          });
        });
      },
    },
    options,
  );
}
