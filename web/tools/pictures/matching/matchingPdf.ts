import type { PDFDocument, PDFImage, PDFPage } from 'pdf-lib';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { drawPageFrame, STANDARD_FRAME, standardPageLabel, type FrameLayout } from '../../../kit/frame';
import { saveSheet } from '../../../kit/fonts';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { embedPicture, sheetPictureBytes, type PictureEmbedder } from '../../../kit/pictures';
import { dotRadius, drawAnswerLine, drawPairDot } from '../shared/pairRows';
import { slugAddresses, startPictureSheet, themeFramePictures } from '../shared/sheet';
import { topicTableSlugs } from '../shared/topics';
import { buildMatchingPage, matchingModes, matchingPageCount, type MatchingPage } from './matchingModel';
import { readMatchingParams } from './matchingParams';
import { matchingTopics } from './matchingTopics';
import { toSilhouette } from './silhouette';

export const MATCHING_FRAME: FrameLayout = { ...STANDARD_FRAME, englishBrand: 'long' };
const TOP = 682;
const BOTTOM = 85;
const LEFT_X = 130;
const RIGHT_X = 465;

/** Row geometry for k rows: row height, picture size, dot radius and gap. */
export function matchingRowLayout(k: number): { h: number; J: number; radius: number; gap: number } {
  const h = (TOP - BOTTOM) / k;
  const J = Math.min(72, Math.max(44, 0.62 * h));
  return { h, J, radius: dotRadius(J), gap: Math.max(16, 0.24 * J) };
}

export async function generateMatchingPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[matching] generate_pdf params=', rawParams);
  const params = readMatchingParams(rawParams);
  const slugs = topicTableSlugs(matchingTopics);
  console.info(`[matching] preload_slugs count=${slugs.length}`);
  const { doc, fonts, picture } = await startPictureSheet({
    preload: slugAddresses(slugs),
    warnEmbed: (slug, error) => console.warn(`[matching] embed_png_failed slug=${slug}`, error),
  });
  const shadow = shadowEmbedder(doc, picture);
  const pageCount = matchingPageCount(params);
  for (let i = 0; i < pageCount; i++) {
    const page = buildMatchingPage(params, i);
    const leftImages = await Promise.all(page.left.map((slug) => (page.mode === 'shadow' ? shadow(slug) : picture(slug))));
    const rightImages = await Promise.all(page.right.map((slug) => picture(slug)));
    const mode = matchingModes[page.mode];
    const frame = {
      theme: page.topic,
      decorate: params.decorate,
      title: fonts.hasCjk ? page.topic.title : 'Match',
      description: fonts.hasCjk ? `玩法：${mode.label}    把相同的图案连起来` : `${mode.english}    Connect pairs`,
      pageLabel: standardPageLabel(i + 1, pageCount, fonts.hasCjk),
      instruction: fonts.hasCjk
        ? params.withAnswer
          ? '答案版（灰线为参考连线）'
          : '把左右相同的图案，用一条线连起来吧！'
        : params.withAnswer
          ? 'Answer key'
          : 'Connect the matching pairs.',
      pictures: await themeFramePictures(picture, page.topic, params.decorate),
    };
    drawPageFrame(doc, fonts, MATCHING_FRAME, frame, (pdfPage) => drawRows(pdfPage, page, leftImages, rightImages, params.withAnswer));
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

/** Shadows are embedded once per slug; a picture that cannot be turned grey shows in colour. */
function shadowEmbedder(doc: PDFDocument, picture: PictureEmbedder): (slug: string) => Promise<PDFImage | null> {
  const embedded = new Map<string, Promise<PDFImage | null>>();
  return (slug) => {
    let known = embedded.get(slug);
    if (!known) {
      known = (async () => {
        const address = flashcardImageUrl(slug);
        const bytes = address ? await sheetPictureBytes(doc, address) : null;
        if (!bytes) return null;
        const shadowBytes = await toSilhouette(bytes);
        if (!shadowBytes) return picture(slug);
        try {
          return await embedPicture(doc, shadowBytes);
        } catch (error) {
          console.warn(`[matching] embed_shadow_failed slug=${slug}`, error);
          return null;
        }
      })();
      embedded.set(slug, known);
    }
    return known;
  };
}

function drawRows(page: PDFPage, model: MatchingPage, leftImages: ReadonlyArray<PDFImage | null>, rightImages: ReadonlyArray<PDFImage | null>, withAnswer: boolean): void {
  const k = model.left.length;
  const { h, J, radius, gap } = matchingRowLayout(k);
  const rowY = (r: number) => TOP - h / 2 - r * h;
  const leftDot = (r: number) => ({ x: LEFT_X + J / 2 + gap, y: rowY(r) });
  const rightDot = (r: number) => ({ x: RIGHT_X - J / 2 - gap, y: rowY(r) });
  for (let r = 0; r < k; r++) {
    const y = rowY(r);
    const left = leftImages[r];
    const right = rightImages[r];
    if (left) page.drawImage(left, { x: LEFT_X - J / 2, y: y - J / 2, width: J, height: J });
    if (right) page.drawImage(right, { x: RIGHT_X - J / 2, y: y - J / 2, width: J, height: J });
    drawPairDot(page, leftDot(r).x, y, radius, model.topic);
    drawPairDot(page, rightDot(r).x, y, radius, model.topic);
  }
  if (withAnswer) for (let m = 0; m < k; m++) drawAnswerLine(page, leftDot(m), rightDot(model.match[m]));
}
