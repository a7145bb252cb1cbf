import { LineCapStyle, rgb, type PDFImage, type PDFPage } from 'pdf-lib';
import type { SheetFonts } from '../../../kit/fonts';
import { drawAnswerEllipse } from '../../../kit/drillMarks';
import { PAGE_HEIGHT, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { drawCenteredLine, textWidth } from '../../../kit/sheetText';
import { rgbOf, themeAccentColor } from '../../../kit/theme';
import { renderDrillSheet } from '../shared/drillDocument';
import { circleTargetPage, circleTargetPageCount, targetName, type TargetGroup } from './circleTargetPage';
import { circleTargetParams } from './circleTargetParams';

/** A higher, smaller title row, a sub-header without decorations and a footer without its rule. */
export const CIRCLE_TARGET_FRAME: FrameLayout = {
  titleBaseline: PAGE_HEIGHT - 80,
  titlePictureSize: 30,
  titleGap: 12,
  titleSize: 26,
  subHeaderBaseline: PAGE_HEIGHT - 108,
  subHeaderSize: 10.5,
  subHeaderGap: 14,
  subHeaderDecorations: false,
  footerRuleWidth: 0,
  instructionY: 70,
  instructionSize: 10.5,
  brandY: 50,
  englishBrand: 'long',
};

const HEADER_START_SIZE: Readonly<Record<number, number>> = { 2: 14, 4: 12, 6: 10 };

/** The group's header: Chinese names joined by 、, or the pictures' slugs without the CJK font. */
export function headerText(targets: readonly string[], hasCjk: boolean): string {
  return hasCjk ? `圈出：${targets.map(targetName).join('、')}` : `Circle: ${targets.join(', ')}`;
}

/** The header's size: its start size less 0.5 at a time while it is too wide, never below 7. */
export function headerSize(width: (size: number) => number, start: number, room: number): number {
  let size = start;
  while (size > 7 && width(size) > room) size -= 0.5;
  return size;
}

function drawGroup(page: PDFPage, fonts: SheetFonts, group: TargetGroup, images: ReadonlyMap<string, PDFImage | null>, groupsPerPage: number, withAnswer: boolean): void {
  const { box, theme, bandHeight } = group;
  const outline = rgbOf(themeAccentColor(theme, 0.22));
  page.drawRectangle({ x: box.x, y: box.y, width: box.w, height: box.h, color: rgb(1, 1, 1), borderColor: outline, borderWidth: 1.2 });
  const [r, g, b] = themeAccentColor(theme, 0.18).map((c) => Math.min(1, c + 0.55));
  const bandBottom = box.y + box.h - bandHeight;
  page.drawRectangle({ x: box.x, y: bandBottom, width: box.w, height: bandHeight, color: rgb(r, g, b) });
  page.drawLine({ start: { x: box.x, y: bandBottom }, end: { x: box.x + box.w, y: bandBottom }, thickness: 0.8, color: outline, lineCap: LineCapStyle.Round });

  const font = fonts.cjk ?? fonts.helveticaBold;
  const text = headerText(group.targetSlugs, fonts.hasCjk);
  const size = headerSize((s) => textWidth(text, { font, size: s }), HEADER_START_SIZE[groupsPerPage] ?? 12, box.w - 16);
  drawCenteredLine(page, text, box.x + box.w / 2, bandBottom + (bandHeight - size) / 2 + 1, {
    font,
    size,
    color: rgbOf(themeAccentColor(theme, 0.42)),
  });

  for (const item of group.items) {
    const image = images.get(item.slug) ?? null;
    if (image) page.drawImage(image, { x: item.cx - item.r, y: item.cy - item.r, width: 2 * item.r, height: 2 * item.r });
    if (withAnswer && item.isTarget) drawAnswerEllipse(page, item.cx, item.cy, item.r + 3, item.r + 3, 1.6);
  }
}

export async function generateCircleTargetPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[circle-target] generate_pdf params=', rawParams);
  const params = circleTargetParams.read(rawParams);
  const pages = Array.from({ length: circleTargetPageCount(params) }, (_, e) => circleTargetPage(params, e));
  return renderDrillSheet(
    {
      code: 'circle-target',
      layout: CIRCLE_TARGET_FRAME,
      params,
      pages,
      title: { zh: '我说你圈', en: 'Circle Target' },
      description: () => ({ zh: `每页 ${params.groupsPerPage} 组小练习 · 把名单里的圈起来`, en: `${params.groupsPerPage} groups per page` }),
      instruction: { zh: '看清每个小框上方的名字，把它们都圈出来！', en: 'Circle each item on the list above.' },
      answerInstruction: { zh: '答案版（红圈为目标）', en: 'Answer key' },
      logPreloadCount: true,
      drawContent({ page, fonts, pictures, withAnswer }, model) {
        for (const group of model.groups) drawGroup(page, fonts, group, pictures, params.groupsPerPage, withAnswer);
      },
    },
    options,
  );
}
