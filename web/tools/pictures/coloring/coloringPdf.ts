import { LineCapStyle, rgb, type PDFDocument, type PDFImage, type PDFPage } from 'pdf-lib';
import { drawPageFrame, PAGE_HEIGHT, STANDARD_FRAME, standardPageLabel, type FrameLayout } from '../../../kit/frame';
import type { SheetFonts } from '../../../kit/fonts';
import { saveSheet } from '../../../kit/fonts';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { embedPicture, sheetPictureBytes } from '../../../kit/pictures';
import { drawCenteredLine } from '../../../kit/sheetText';
import { fitInto, slugAddresses, startPictureSheet, themeFramePictures } from '../shared/sheet';
import { themeSlugs } from '../shared/topics';
import { buildColoringPage, coloringPageCount, type ColoringOp, type ColoringPage, type ColoringPicture } from './coloringArt';
import { readColoringSettings } from './coloringParams';
import { coloringDifficultyEnglish, coloringDifficultyLabels, coloringPictureTopics, type Difficulty } from './coloringTables';
import { coloringThemes } from './coloringThemes';

/** The coloring page's frame: title and sub-header sit higher to give the drawing more room. */
export const COLORING_FRAME: FrameLayout = { ...STANDARD_FRAME, titleBaseline: PAGE_HEIGHT - 78, subHeaderBaseline: PAGE_HEIGHT - 104 };

export const COLORING_INSTRUCTION = '拿起彩笔，给它涂上你最喜欢的颜色吧 🎨';
const INK = rgb(0.122, 0.161, 0.22);
const NAME_GREY = rgb(0.55, 0.55, 0.6);
/**
 * Where coloring pictures go: inside the page border (26 pt from the paper's edge) with room to
 * spare, since a picture's white ground would otherwise paint over the border.
 */
export const PICTURE_BOX = { x: 34, y: 102, width: 527, height: 618 };
const BOX = PICTURE_BOX;
const ART_CENTRE = { x: 297.5, y: 397 };
const ART_SCALE = 217.5;

function topicEnglish(code: string): string {
  return coloringPictureTopics.find((topic) => topic.code === code)?.english ?? code;
}

/** Sub-header text before the page label. */
export function coloringDescription(page: ColoringPage, difficulty: Difficulty, hasCjk: boolean): string {
  const gap = '    ';
  if (page.pictures.length === 1) {
    const [picture] = page.pictures;
    return hasCjk
      ? `主题：${picture.topicLabel}${gap}复杂度：${coloringDifficultyLabels[picture.difficulty]}`
      : `${topicEnglish(picture.topic)}${gap}${coloringDifficultyEnglish[picture.difficulty]}`;
  }
  if (page.pictures.length === 2) {
    const [first] = page.pictures;
    return hasCjk ? `主题：${first.topicLabel}${gap}本页 2 图` : `${topicEnglish(first.topic)}${gap}2 cards`;
  }
  // The theme titles have no English form: a page without the CJK font names family and difficulty.
  return hasCjk
    ? `图样：${page.family.label}${gap}主题：${page.theme.title}${gap}复杂度：${coloringDifficultyLabels[difficulty]}`
    : `${page.family.english}${gap}${coloringDifficultyEnglish[difficulty]}`;
}

export function coloringTitle(page: ColoringPage, hasCjk: boolean): string {
  if (!hasCjk) return 'Coloring';
  return page.pictures.length === 1 ? page.pictures[0].zh : '我的涂色画';
}

export async function generateColoringPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[coloring] generate_pdf params=', rawParams);
  const settings = readColoringSettings(rawParams);
  const slugs = themeSlugs(coloringThemes);
  console.info(`[coloring] preload_emojis count=${slugs.length}`);
  const { doc, fonts, picture } = await startPictureSheet({
    preload: slugAddresses(slugs),
    warnEmbed: (slug, error) => console.warn(`[coloring] embed_emoji_failed emoji=${slug}`, error),
  });
  const coloringPicture = coloringPictureEmbedder(doc);
  const pageCount = coloringPageCount(settings);
  for (let i = 0; i < pageCount; i++) {
    const page = buildColoringPage(settings, i);
    const images: Array<PDFImage | null> = [];
    for (const item of page.pictures) images.push(await coloringPicture(item)); // one after another, as drawn
    const frame = {
      theme: page.theme,
      decorate: settings.decorate,
      title: coloringTitle(page, fonts.hasCjk),
      description: coloringDescription(page, settings.difficulty, fonts.hasCjk),
      pageLabel: standardPageLabel(i + 1, pageCount, fonts.hasCjk),
      instruction: fonts.hasCjk ? COLORING_INSTRUCTION : 'Color it your way!',
      pictures: await themeFramePictures(picture, page.theme, settings.decorate),
    };
    drawPageFrame(doc, fonts, COLORING_FRAME, frame, (pdfPage) => {
      if (page.pictures.length > 0) drawPictures(pdfPage, page.pictures, images, fonts);
      else drawLineArt(pdfPage, page.ops);
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

/** Coloring pictures come by address and are embedded once per document; a failure leaves the cell empty. */
function coloringPictureEmbedder(doc: PDFDocument): (item: ColoringPicture) => Promise<PDFImage | null> {
  const embedded = new Map<string, Promise<PDFImage | null>>();
  return (item) => {
    let known = embedded.get(item.url);
    if (!known) {
      known = (async () => {
        const bytes = await sheetPictureBytes(doc, item.url);
        if (!bytes) {
          console.warn(`[coloring] picture_load_failed slug=${item.slug} url=${item.url}`);
          return null;
        }
        try {
          return await embedPicture(doc, bytes);
        } catch (error) {
          console.warn(`[coloring] embed_picture_failed slug=${item.slug}`, error);
          return null;
        }
      })();
      embedded.set(item.url, known);
    }
    return known;
  };
}

function drawPictures(page: PDFPage, items: readonly ColoringPicture[], images: ReadonlyArray<PDFImage | null>, fonts: SheetFonts): void {
  if (items.length === 1) {
    const image = images[0];
    if (!image) return;
    const size = fitInto(image, BOX.width, BOX.height);
    page.drawImage(image, { x: BOX.x + (BOX.width - size.width) / 2, y: BOX.y, ...size });
    return;
  }
  const cellHeight = (BOX.height - 12) / 2;
  items.forEach((item, k) => {
    const cellY = k === 0 ? BOX.y + cellHeight + 12 : BOX.y;
    const image = images[k];
    if (image) {
      const size = fitInto(image, BOX.width, cellHeight);
      page.drawImage(image, { x: BOX.x + (BOX.width - size.width) / 2, y: cellY + (cellHeight - size.height) / 2, ...size });
    }
    if (fonts.hasCjk) drawCenteredLine(page, item.zh, BOX.x + BOX.width / 2, cellY + 4, { font: fonts.text, size: 10, color: NAME_GREY });
  });
}

/** The drawing in outlines only: nothing is filled, so every closed shape is left to colour. */
export function drawLineArt(page: PDFPage, ops: readonly ColoringOp[]): void {
  const X = (x: number) => ART_CENTRE.x + ART_SCALE * x;
  const Y = (y: number) => ART_CENTRE.y + ART_SCALE * y;
  for (const op of ops) {
    switch (op.kind) {
      case 'circle':
        page.drawCircle({ x: X(op.x), y: Y(op.y), size: op.r * ART_SCALE, borderColor: INK, borderWidth: op.r > 0.5 ? 1.6 : 1 });
        break;
      case 'ellipse':
        page.drawEllipse({ x: X(op.x), y: Y(op.y), xScale: op.rx * ART_SCALE, yScale: op.ry * ART_SCALE, borderColor: INK, borderWidth: 1 });
        break;
      case 'line':
        page.drawLine({ start: { x: X(op.x1), y: Y(op.y1) }, end: { x: X(op.x2), y: Y(op.y2) }, thickness: 1, color: INK, lineCap: LineCapStyle.Round });
        break;
      case 'polygon': {
        if (op.points.length < 2) break;
        // SVG paths run downwards from the origin given: y is negated.
        const path = op.points.map(([x, y], k) => `${k === 0 ? 'M' : 'L'} ${X(x).toFixed(2)} ${(-Y(y)).toFixed(2)}`).join(' ') + ' Z';
        page.drawSvgPath(path, { x: 0, y: 0, borderColor: INK, borderWidth: 1.6, borderLineCap: LineCapStyle.Round });
        break;
      }
    }
  }
}
