import { rgb } from 'pdf-lib';
import { saveSheet } from '../../../kit/fonts';
import { drawPageFrame, PAGE_HEIGHT, STANDARD_FRAME, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { ANSWER_RED } from '../../../kit/theme';
import { framePictures, openSheetDocument, themeSlugs } from '../common/sheetDocument';
import { strokePolylines } from '../common/strokes';
import { dotPageThemes, LABEL_SIZE, placedFigure } from './dotPages';
import { readDotParams } from './dotParams';
import { dotThemes } from './dotTables';

/** Always decorated; title row a little higher and smaller, brand line at 55. */
const DOT_FRAME: FrameLayout = { ...STANDARD_FRAME, titleBaseline: PAGE_HEIGHT - 110, titlePictureSize: 32, brandY: 55, englishBrand: 'long' };
const DOT_INK = rgb(0.16, 0.16, 0.16);
const NUMBER_INK = rgb(0.08, 0.24, 0.63);
const DETAIL_INK = rgb(0.35, 0.35, 0.38);

export async function generateDotPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[dot] generate_pdf params=', rawParams);
  const params = readDotParams(rawParams);
  const { doc, fonts, picture } = await openSheetDocument({ tag: 'dot' }, themeSlugs(dotThemes));
  const themes = dotPageThemes(params);
  const answerText = fonts.hasCjk ? '答案版（红色为参考连线）' : 'Answer (red lines)';
  for (let i = 0; i < themes.length; i++) {
    const theme = themes[i];
    const frame = {
      theme,
      decorate: true,
      title: fonts.hasCjk ? theme.title : 'Connect the Dots',
      description: params.withAnswer ? answerText : fonts.hasCjk ? '用笔把 1 → 2 → 3 …… 连起来' : 'Connect 1 → 2 → 3 …',
      pageLabel: fonts.hasCjk ? `第 ${i + 1} / ${themes.length} 页` : `Page ${i + 1} / ${themes.length}`,
      instruction: params.withAnswer
        ? fonts.hasCjk
          ? '答案版（红色为参考连线）'
          : 'Answer Key'
        : fonts.hasCjk
          ? '猜一猜，连完是什么？'
          : 'Guess what it is when finished!',
      pictures: await framePictures(picture, theme, true),
    };
    drawPageFrame(doc, fonts, DOT_FRAME, frame, (page) => {
      const { dots, labels, details } = placedFigure(theme);
      // The parts of the picture that are not joined dot to dot come printed.
      if (details.length > 0) strokePolylines(page, details, DETAIL_INK, 1.4);
      if (params.withAnswer && dots.length >= 2) {
        strokePolylines(page, [[...dots.map((d) => [d.x, d.y] as const), [dots[0].x, dots[0].y] as const]], ANSWER_RED, 1.8);
      }
      for (const dot of dots) page.drawCircle({ x: dot.x, y: dot.y, size: 3, color: DOT_INK });
      for (const label of labels) page.drawText(label.text, { x: label.x, y: label.y, size: LABEL_SIZE, font: fonts.helveticaBold, color: NUMBER_INK });
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}
