import { PAGE_HEIGHT, STANDARD_FRAME, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { renderDrillSheet } from '../shared/drillDocument';
import { drawConnection, drawConnectorDot, drawPictureGroup, rowBox } from '../shared/drillLayout';
import { matchByQuantityPage, matchByQuantityPageCount } from './matchByQuantityPage';
import { matchByQuantityParams } from './matchByQuantityParams';

const MATCH_FRAME: FrameLayout = { ...STANDARD_FRAME, titleBaseline: PAGE_HEIGHT - 110, titlePictureSize: 34, titleSize: 24 };
const ROW_GAP = 6;
const BOX_WIDTH = 175;
const LEFT_X = 60;
const RIGHT_X = 360;
const LEFT_DOT_X = 245;
const RIGHT_DOT_X = 350;
const GROUP_LOOK = { f: 0.78, zmax: 34, borderWidth: 1 };

export async function generateMatchByQuantityPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[match-by-quantity] generate_pdf params=', rawParams);
  const params = matchByQuantityParams.read(rawParams);
  const pages = Array.from({ length: matchByQuantityPageCount(params) }, (_, e) => matchByQuantityPage(params, e));
  return renderDrillSheet(
    {
      code: 'match-by-quantity',
      layout: MATCH_FRAME,
      params,
      pages,
      title: { zh: '量与量的对应', en: 'Match Quantity' },
      description: () => ({ zh: '把数量一样多的两组连在一起', en: 'Connect equal quantities' }),
      instruction: { zh: '看一看，把数量一样多的两组连起来吧！', en: 'Connect groups with the same quantity.' },
      answerInstruction: { zh: '答案版（灰线为参考连线）', en: 'Answer key' },
      drawContent({ page, theme, pictures, withAnswer }, model) {
        const rows = model.left.length;
        const row = (r: number) => rowBox(rows, ROW_GAP, r);
        model.left.forEach((group, r) => {
          const { bottom, height, centre } = row(r);
          drawPictureGroup(page, theme, { x: LEFT_X, y: bottom, w: BOX_WIDTH, h: height }, pictures.get(group.slug) ?? null, group.count, GROUP_LOOK);
          drawConnectorDot(page, theme, LEFT_DOT_X, centre);
        });
        model.right.forEach((group, r) => {
          const { bottom, height, centre } = row(r);
          drawPictureGroup(page, theme, { x: RIGHT_X, y: bottom, w: BOX_WIDTH, h: height }, pictures.get(group.slug) ?? null, group.count, GROUP_LOOK);
          drawConnectorDot(page, theme, RIGHT_DOT_X, centre);
        });
        if (!withAnswer) return;
        model.match.forEach((right, left) => {
          drawConnection(page, { x: LEFT_DOT_X, y: row(left).centre }, { x: RIGHT_DOT_X, y: row(right).centre });
        });
      },
    },
    options,
  );
}
