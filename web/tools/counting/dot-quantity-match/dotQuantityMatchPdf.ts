import { drawDotPattern } from '../../../kit/drillMarks';
import { STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { rgbOf, themeAccentColor } from '../../../kit/theme';
import { renderDrillSheet } from '../shared/drillDocument';
import { drawConnection, drawConnectorDot, drawPictureGroup, rowBox } from '../shared/drillLayout';
import { dotQuantityMatchPage, dotQuantityMatchPageCount } from './dotQuantityMatchPage';
import { dotQuantityMatchParams } from './dotQuantityMatchParams';

const ROW_GAP = 8;
const PICTURE_X = 60;
const PICTURE_WIDTH = 175;
const PATTERN_X = 435;
const PATTERN_WIDTH = 100;
const LEFT_DOT_X = 245;
const RIGHT_DOT_X = 425;
const GROUP_LOOK = { f: 0.78, zmax: 34, borderWidth: 1 };

export async function generateDotQuantityMatchPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[dot-quantity-match] generate_pdf params=', rawParams);
  const params = dotQuantityMatchParams.read(rawParams);
  const pages = Array.from({ length: dotQuantityMatchPageCount(params) }, (_, e) => dotQuantityMatchPage(params, e));
  return renderDrillSheet(
    {
      code: 'dot-quantity-match',
      layout: STANDARD_FRAME,
      params,
      pages,
      title: { zh: '点 数 对 应', en: 'Match Dots' },
      description: () => ({ zh: '把数量和点数一样多的连起来', en: 'Connect to dot pattern' }),
      instruction: { zh: '看一看，把物品和对应的点数连起来！', en: 'Connect items to dot patterns.' },
      answerInstruction: { zh: '答案版（灰线为参考连线）', en: 'Answer key' },
      drawContent({ page, theme, pictures, withAnswer }, model) {
        const rows = model.leftSlugs.length;
        const row = (r: number) => rowBox(rows, ROW_GAP, r);
        for (let r = 0; r < rows; r++) {
          const { bottom, height, centre } = row(r);
          const slug = model.leftSlugs[r];
          drawPictureGroup(page, theme, { x: PICTURE_X, y: bottom, w: PICTURE_WIDTH, h: height }, pictures.get(slug) ?? null, model.leftCounts[r], GROUP_LOOK);
          page.drawRectangle({ x: PATTERN_X, y: bottom, width: PATTERN_WIDTH, height, borderColor: rgbOf(themeAccentColor(theme, 0.22)), borderWidth: 1 });
          drawDotPattern(page, model.rightCounts[r], PATTERN_X + PATTERN_WIDTH / 2, centre, Math.min(70, 0.78 * height));
          drawConnectorDot(page, theme, LEFT_DOT_X, centre);
          drawConnectorDot(page, theme, RIGHT_DOT_X, centre);
        }
        if (!withAnswer) return;
        model.match.forEach((right, left) => {
          drawConnection(page, { x: LEFT_DOT_X, y: row(left).centre }, { x: RIGHT_DOT_X, y: row(right).centre });
        });
      },
    },
    options,
  );
}
