import { rgb, type PDFFont, type PDFImage, type PDFPage } from 'pdf-lib';
import { allCountTopicSlugs } from '../../../catalogue/countPools';
import { saveSheet } from '../../../kit/fonts';
import { drawPageFrame, standardPageLabel, STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { ANSWER_RED } from '../../../kit/theme';
import { framePictures, openSheetDocument } from '../common/sheetDocument';
import { strokePolylines, type Point } from '../common/strokes';
import { bezierPoints, CIRCLE, circlePlace, circularConnection, LINEAR, linearColumn, linearConnection, linearNumberY, makeTracingPage, NUMBER_RADIUS, type Connection } from './tracing';
import { readVisualTracingParams, visualTracingPageCount } from './visualTracingParams';

const CURVE_INK = rgb(0.18, 0.2, 0.25);
const OUTLINE_GREY = rgb(0.43, 0.43, 0.43);
const NUMBER_INK = rgb(0.122, 0.161, 0.22);
const GUIDE = rgb(0.55, 0.55, 0.6);

export async function generateVisualTracingPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[visual-tracing] generate_pdf params=', rawParams);
  const params = readVisualTracingParams(rawParams);
  const { doc, fonts, picture } = await openSheetDocument({ tag: 'visual-tracing', embedFailed: 'embed_png_failed slug' }, allCountTopicSlugs(), {
    quiet: true,
  });
  const pages = visualTracingPageCount(params);
  const n = params.itemCount;
  for (let p = 0; p < pages; p++) {
    const tracing = makeTracingPage(params, p);
    const tops = await Promise.all(tracing.topSlugs.map((slug) => picture(slug)));
    const bottoms = await Promise.all(tracing.botSlugs.map((slug) => picture(slug)));
    const startOfEnd = (j: number) => tracing.match.indexOf(j);
    const frame = {
      theme: tracing.topic,
      decorate: params.decorate,
      title: fonts.hasCjk ? '视 觉 追 踪' : 'Visual Tracing',
      description: fonts.hasCjk ? '沿着曲线追踪，写出每个终点对应的起点编号' : 'Trace and label',
      pageLabel: standardPageLabel(p + 1, pages, fonts.hasCjk),
      instruction: params.withAnswer
        ? fonts.hasCjk
          ? '答案版（红字为正确编号）'
          : 'Answer key'
        : fonts.hasCjk
          ? '用眼睛沿着曲线慢慢追踪，把对应的起点编号写在格子里！'
          : 'Trace each line and label.',
      pictures: await framePictures(picture, tracing.topic, params.decorate),
    };
    drawPageFrame(doc, fonts, STANDARD_FRAME, frame, (page) => {
      const bold = fonts.helveticaBold;
      const connections: Connection[] = [];
      if (params.layout === 'linear') {
        for (let i = 0; i < n; i++) {
          const { x, side } = linearColumn(n, i);
          drawPicture(page, tops[i], [x, LINEAR.startY], side);
          const circleY = linearNumberY(side);
          page.drawCircle({ x, y: circleY, size: NUMBER_RADIUS, borderColor: OUTLINE_GREY, borderWidth: 1 });
          drawNumber(page, bold, String(i + 1), [x, circleY], NUMBER_INK);
          drawPicture(page, bottoms[i], [x, LINEAR.endY], side);
          const boxTop = LINEAR.endY - side / 2 - 12;
          page.drawRectangle({ x: x - 14, y: boxTop - 22, width: 28, height: 22, borderColor: OUTLINE_GREY, borderWidth: 1 });
          if (params.withAnswer) drawNumber(page, bold, String(startOfEnd(i) + 1), [x, boxTop - 11], ANSWER_RED);
          connections.push(linearConnection(n, i, tracing.match[i], tracing.curveSeeds[i]));
        }
      } else {
        for (let i = 0; i < n; i++) {
          drawPicture(page, tops[i], circlePlace(n, 2 * i), CIRCLE.side);
          const label = circlePlace(n, 2 * i, CIRCLE.R + 37);
          page.drawCircle({ x: label[0], y: label[1], size: 10, borderColor: OUTLINE_GREY, borderWidth: 1 });
          drawNumber(page, bold, String(i + 1), label, NUMBER_INK);
          drawPicture(page, bottoms[i], circlePlace(n, 2 * i + 1), CIRCLE.side);
          const box = circlePlace(n, 2 * i + 1, CIRCLE.R + 35);
          page.drawRectangle({ x: box[0] - 13, y: box[1] - 10, width: 26, height: 20, borderColor: OUTLINE_GREY, borderWidth: 1 });
          if (params.withAnswer) drawNumber(page, bold, String(startOfEnd(i) + 1), box, ANSWER_RED);
          connections.push(circularConnection(n, i, tracing.match[i], tracing.curveSeeds[i]).curves);
        }
        page.drawCircle({ x: CIRCLE.cx, y: CIRCLE.cy, size: 0.66 * CIRCLE.R, borderColor: GUIDE, borderWidth: 0.6 });
      }
      strokePolylines(
        page,
        connections.flatMap((curves) => curves.map(bezierPoints)),
        CURVE_INK,
        1,
      );
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

function drawPicture(page: PDFPage, image: PDFImage | null, [x, y]: Point, side: number): void {
  if (image) page.drawImage(image, { x: x - side / 2, y: y - side / 2, width: side, height: side });
}

/** A 12-pt number centred on a place, its baseline 0.36 × 12 below the place's centre. */
function drawNumber(page: PDFPage, font: PDFFont, text: string, [x, y]: Point, color: ReturnType<typeof rgb>): void {
  const size = 12;
  page.drawText(text, { x: x - font.widthOfTextAtSize(text, size) / 2, y: y - 0.36 * size, size, font, color });
}
