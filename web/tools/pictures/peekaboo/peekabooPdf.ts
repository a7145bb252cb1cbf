import { LineCapStyle, rgb, type PDFDocument, type PDFImage, type PDFPage } from 'pdf-lib';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { drawPageFrame, PAGE_HEIGHT, STANDARD_FRAME, standardPageLabel, type FrameLayout } from '../../../kit/frame';
import { saveSheet } from '../../../kit/fonts';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { embedPicture, sheetPictureBytes, type PictureEmbedder } from '../../../kit/pictures';
import { dotRadius, drawAnswerLine, drawPairDot } from '../shared/pairRows';
import { slugAddresses, startPictureSheet, themeFramePictures } from '../shared/sheet';
import { topicTableSlugs } from '../shared/topics';
import { cropImageTop } from './crop';
import { buildPeekabooPages, type PeekabooPage } from './peekabooModel';
import { readPeekabooParams } from './peekabooParams';
import { peekabooTopics } from './peekabooTopics';

export const PEEKABOO_FRAME: FrameLayout = { ...STANDARD_FRAME, titlePictureSize: 32, titleSize: 24, englishBrand: 'long' };
const TOP = 682;
const BOTTOM = 100;
const LEFT_X = 130;
const RIGHT_X = 465;
const BOX_FILL = rgb(0.86, 0.7, 0.46);
const FLAP_FILL = rgb(0.9, 0.76, 0.52);
const BOX_OUTLINE = rgb(0.45, 0.3, 0.18);
const BOX_DETAIL = rgb(0.66, 0.5, 0.3);

/** Row geometry for k rows: row height, picture size, dot radius and gap. */
export function peekabooRowLayout(k: number): { h: number; J: number; radius: number; gap: number } {
  const h = (TOP - BOTTOM) / k;
  const J = Math.min(82, Math.max(50, 0.78 * h));
  return { h, J, radius: dotRadius(J), gap: Math.max(16, 0.22 * J) };
}

/** The open cardboard box, centred on cx, standing on y. */
export function drawCardboardBox(page: PDFPage, cx: number, y: number, w: number, h: number): void {
  const x0 = cx - w / 2;
  const y1 = y + h;
  page.drawRectangle({ x: x0, y, width: w, height: h, color: BOX_FILL, borderColor: BOX_OUTLINE, borderWidth: 1.4 });
  const f = 0.32 * w;
  const q = Math.min(0.22 * h, 14);
  const v = 0.55 * q;
  const flap = (points: Array<[number, number]>) => {
    const path = points.map(([px, py], k) => `${k === 0 ? 'M' : 'L'} ${px.toFixed(2)} ${(-py).toFixed(2)}`).join(' ') + ' Z';
    page.drawSvgPath(path, { x: 0, y: 0, color: FLAP_FILL, borderColor: BOX_OUTLINE, borderWidth: 1.2 });
  };
  flap([[x0, y1], [x0 + f, y1], [x0 + f - v, y1 + q], [x0 - v, y1 + q]]);
  flap([[x0 + w - f, y1], [x0 + w, y1], [x0 + w + v, y1 + q], [x0 + w - f + v, y1 + q]]);
  page.drawLine({ start: { x: x0, y: y1 }, end: { x: x0 + w, y: y1 }, thickness: 1.4, color: BOX_OUTLINE, lineCap: LineCapStyle.Round });
  page.drawLine({ start: { x: cx, y: y + 2 }, end: { x: cx, y: y1 - 2 }, thickness: 0.6, color: BOX_DETAIL, lineCap: LineCapStyle.Round });
  page.drawLine({ start: { x: x0 + 4, y: y + 4 }, end: { x: x0 + w - 4, y: y + 4 }, thickness: 0.6, color: BOX_DETAIL, lineCap: LineCapStyle.Round });
}

export async function generatePeekabooPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[peekaboo] generate_pdf params=', rawParams);
  const params = readPeekabooParams(rawParams);
  const slugs = topicTableSlugs(peekabooTopics);
  console.info(`[peekaboo] preload_slugs count=${slugs.length}`);
  const { doc, fonts, picture } = await startPictureSheet({
    preload: slugAddresses(slugs),
    warnEmbed: (slug, error) => console.warn(`[peekaboo] embed_png_failed slug=${slug}`, error),
  });
  const peek = peekEmbedder(doc, picture);
  const pages = buildPeekabooPages(params);
  for (let i = 0; i < pages.length; i++) {
    const page = pages[i];
    const [peeks, wholes] = await Promise.all([Promise.all(page.hidden.map(peek)), Promise.all(page.right.map((slug) => picture(slug)))]);
    const frame = {
      theme: page.topic,
      decorate: params.decorate,
      title: fonts.hasCjk ? page.topic.title : 'Peekaboo',
      description: fonts.hasCjk ? `${params.pairs} 对 · 找出箱子里藏着谁` : `${params.pairs} pairs · Peek and match`,
      pageLabel: standardPageLabel(i + 1, pages.length, fonts.hasCjk),
      instruction: fonts.hasCjk
        ? params.withAnswer
          ? '答案版（灰线为参考连线）'
          : '猜猜每个纸箱里藏着谁，把它和右边连起来！'
        : params.withAnswer
          ? 'Answer key'
          : "Guess who's hiding in each box.",
      pictures: await themeFramePictures(picture, page.topic, params.decorate),
    };
    drawPageFrame(doc, fonts, PEEKABOO_FRAME, frame, (pdfPage) => drawRows(pdfPage, page, peeks, wholes, params.pairs, params.withAnswer));
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

/** The peeking top of each animal, once per document; the whole picture stands in when it cannot be cut. */
function peekEmbedder(doc: PDFDocument, picture: PictureEmbedder): (slug: string) => Promise<PDFImage | null> {
  const embedded = new Map<string, Promise<PDFImage | null>>();
  return (slug) => {
    let known = embedded.get(slug);
    if (!known) {
      known = (async () => {
        const address = flashcardImageUrl(slug);
        const bytes = address ? await sheetPictureBytes(doc, address) : null;
        if (!bytes) return null;
        const cropped = await cropImageTop(bytes, 0.4, slug);
        if (!cropped) return picture(slug);
        try {
          return await embedPicture(doc, cropped);
        } catch (error) {
          console.warn(`[peekaboo] embed_crop_failed slug=${slug}`, error);
          return null;
        }
      })();
      embedded.set(slug, known);
    }
    return known;
  };
}

function drawRows(page: PDFPage, model: PeekabooPage, peeks: ReadonlyArray<PDFImage | null>, wholes: ReadonlyArray<PDFImage | null>, pairs: number, withAnswer: boolean): void {
  const { h, J, radius, gap } = peekabooRowLayout(pairs);
  const rowY = (r: number) => TOP - h / 2 - r * h;
  const leftDot = (r: number) => ({ x: LEFT_X + J / 2 + gap, y: rowY(r) });
  const rightDot = (r: number) => ({ x: RIGHT_X - J / 2 - gap, y: rowY(r) });
  model.hidden.forEach((_, r) => {
    const y = rowY(r);
    const boxWidth = 0.92 * J;
    const boxHeight = 0.5 * J;
    const boxBottom = y - 0.42 * J;
    drawCardboardBox(page, LEFT_X, boxBottom, boxWidth, boxHeight);
    const peek = peeks[r];
    if (peek) {
      // Width first, then reduced to the height limit, keeping the picture's proportions.
      let width = 0.72 * boxWidth;
      let height = (width * peek.height) / Math.max(1, peek.width);
      if (height > 0.42 * J) {
        height = 0.42 * J;
        width = (height * peek.width) / Math.max(1, peek.height);
      }
      page.drawImage(peek, { x: LEFT_X - width / 2, y: boxBottom + boxHeight - 1.5, width, height });
    }
    const whole = wholes[r];
    if (whole) page.drawImage(whole, { x: RIGHT_X - J / 2, y: y - J / 2, width: J, height: J });
    drawPairDot(page, leftDot(r).x, y, radius, model.topic);
    drawPairDot(page, rightDot(r).x, y, radius, model.topic);
  });
  if (withAnswer) model.hidden.forEach((_, m) => drawAnswerLine(page, leftDot(m), rightDot(model.match[m])));
}

