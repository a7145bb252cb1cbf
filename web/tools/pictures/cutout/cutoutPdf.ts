import { LineCapStyle, rgb, type PDFImage, type PDFPage } from 'pdf-lib';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { extractContour, offsetPolygon, polygonToSvgPath, type ContourResult } from '../../../kit/contour';
import { drawPageFrame, PAGE_HEIGHT, STANDARD_FRAME, standardPageLabel, type FrameLayout } from '../../../kit/frame';
import { saveSheet } from '../../../kit/fonts';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { sheetPictureBytes } from '../../../kit/pictures';
import { fitInto, slugAddresses, startPictureSheet, themeFramePictures } from '../shared/sheet';
import { topicTableSlugs } from '../shared/topics';
import { buildCutoutPage, cutoutDashStyles, cutoutGrid, cutoutPageCount, SCISSORS_SLUG, scissorsCentre, type DashStyle } from './cutoutModel';
import { readCutoutParams } from './cutoutParams';
import { cutoutTopics } from './cutoutTopics';

export const CUTOUT_FRAME: FrameLayout = { ...STANDARD_FRAME, titleBaseline: PAGE_HEIGHT - 110, titlePictureSize: 32, titleSize: 24, englishBrand: 'long' };

const CUT_INK = rgb(0.3, 0.34, 0.4);
/** Distance of the cutting line from the picture, in points on paper. */
const CUT_MARGIN = 6;
const CUT_WIDTH = 0.9;
/**
 * The cutting line is drawn in the picture's pixel units, so it thins with the picture's scale. Below
 * this many points per pixel it is widened again, so that a small sticker's line still prints.
 */
const MIN_LINE_SCALE = 0.75;

export async function generateCutoutPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[cutout] generate_pdf params=', rawParams);
  const params = readCutoutParams(rawParams);
  const slugs = [...topicTableSlugs(cutoutTopics), SCISSORS_SLUG];
  console.info(`[cutout] preload_slugs count=${new Set(slugs).size}`);
  const { doc, fonts, picture } = await startPictureSheet({
    preload: slugAddresses(slugs),
    warnEmbed: (slug, error) => console.warn(`[cutout] embed_png_failed slug=${slug}`, error),
  });
  const contours = new Map<string, Promise<ContourResult | null>>();
  const contourOf = (slug: string) => {
    let known = contours.get(slug);
    if (!known) {
      known = (async () => {
        const address = flashcardImageUrl(slug);
        const bytes = address ? await sheetPictureBytes(doc, address) : null;
        return bytes ? extractContour(bytes, `cutout:${slug}`) : null;
      })();
      contours.set(slug, known);
    }
    return known;
  };
  const scissors = params.showScissors ? await picture.decoration(SCISSORS_SLUG) : null;
  const pageCount = cutoutPageCount(params);
  const cells = cutoutGrid(params.perPage);
  for (let i = 0; i < pageCount; i++) {
    const page = buildCutoutPage(params, i);
    const images = await Promise.all(page.slugs.map((slug) => picture(slug)));
    const outlines = await Promise.all(page.slugs.map((slug, j) => (images[j] ? contourOf(slug) : null)));
    const frame = {
      theme: page.topic,
      decorate: params.decorate,
      title: fonts.hasCjk ? page.topic.title : 'Cutout',
      description: fonts.hasCjk ? '沿着虚线把每张贴纸剪下来吧' : 'Cut along the dashed line',
      pageLabel: standardPageLabel(i + 1, pageCount, fonts.hasCjk),
      instruction: fonts.hasCjk ? '沿着虚线小心地剪下来，可以贴在本子上、装饰房间，或者送给朋友~' : 'Cut along the dashed lines carefully.',
      pictures: await themeFramePictures(picture, page.topic, params.decorate),
    };
    drawPageFrame(doc, fonts, CUTOUT_FRAME, frame, (pdfPage) => {
      page.slugs.forEach((slug, j) => {
        const cell = cells[j];
        drawSticker(pdfPage, slug, cell, images[j], outlines[j], params.dashStyle);
        if (scissors) {
          for (const anchor of page.scissors[j]) {
            const [cx, cy] = scissorsCentre(cell, anchor);
            pdfPage.drawImage(scissors, { x: cx - 8, y: cy - 8, width: 16, height: 16 });
          }
        }
      });
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

type Cell = { x: number; y: number; w: number; h: number };

function drawSticker(page: PDFPage, slug: string, cell: Cell, image: PDFImage | null, contour: ContourResult | null, dashStyle: DashStyle): void {
  if (!image) return;
  const V = 0.78 * Math.min(cell.w - 28, cell.h - 28);
  const { width: pw, height: ph } = fitInto(image, V, V);
  const x0 = cell.x + (cell.w - pw) / 2;
  const y0 = cell.y + (cell.h - ph) / 2;
  page.drawImage(image, { x: x0, y: y0, width: pw, height: ph });
  const dash = cutoutDashStyles[dashStyle].dash;
  if (!contour || contour.polygons.length === 0) {
    console.warn(`[cutout] outline_fallback_rect slug=${slug} contour=${contour ? `polygons=${contour.polygons.length}` : 'null'}`);
    page.drawRectangle({ x: x0 - 8, y: y0 - 8, width: pw + 16, height: ph + 16, borderColor: CUT_INK, borderWidth: CUT_WIDTH, borderDashArray: [...dash], borderLineCap: LineCapStyle.Round });
    return;
  }
  const s = (pw / contour.imgW + ph / contour.imgH) / 2;
  const widen = Math.max(1, MIN_LINE_SCALE / s);
  const drawn = contour.polygons.filter((polygon) => polygon.length >= 4);
  for (const polygon of drawn) {
    page.drawSvgPath(polygonToSvgPath(offsetPolygon(polygon, CUT_MARGIN / s)), {
      x: x0,
      y: y0 + ph,
      scale: s,
      borderColor: CUT_INK,
      borderWidth: CUT_WIDTH * widen,
      borderDashArray: dash.map((d) => d * widen),
      borderLineCap: LineCapStyle.Round,
    });
  }
  console.info(
    `[cutout] outline_v2 slug=${slug} polygons=${drawn.length} pts=${drawn.map((p) => p.length).join(',')} draw=${Math.round(pw)}x${Math.round(ph)} scale=${s.toFixed(3)}`,
  );
}
