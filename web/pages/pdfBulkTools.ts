// Whole-topic documents: several sheets merged into one, and the topic's footer line stamped on
// every page of what leaves the topic page.

import { PDFDocument, rgb } from 'pdf-lib';
import { drawableText, embedSheetFonts, loadCjkFont, saveSheet } from '../kit/fonts';
import type { FooterStamp } from './topic';

/** The documents' pages, buffer by buffer in list order, in one new document. */
export async function mergePdfs(buffers: readonly Uint8Array[]): Promise<Uint8Array> {
  if (buffers.length === 0) throw new Error('mergePdfs: 空 buffer 列表');
  if (buffers.length === 1) return buffers[0];
  const merged = await PDFDocument.create();
  for (const buffer of buffers) {
    const source = await PDFDocument.load(buffer);
    const pages = await merged.copyPages(source, source.getPageIndices());
    for (const page of pages) merged.addPage(page);
  }
  return saveSheet(merged);
}

const FOOTER_SIZE = 8.5;
const FOOTER_BASELINE = 14;
const FOOTER_GREY = rgb(0.55, 0.55, 0.55);

export function footerText(stamp: FooterStamp): string {
  return stamp.brand ? `${stamp.title}　·　${stamp.brand}` : stamp.title;
}

/**
 * The footer line "<title>　·　<brand>" centred at the bottom of every page, in the CJK font.
 * Without the font, or when stamping fails, the document comes back as it was: a sheet without
 * its footer is better than no sheet.
 */
export async function stampTopicFooter(bytes: Uint8Array, stamp: FooterStamp): Promise<Uint8Array> {
  const cjk = await loadCjkFont();
  if (!cjk) return bytes;
  try {
    const doc = await PDFDocument.load(bytes);
    const fonts = await embedSheetFonts(doc, cjk);
    const font = fonts.cjk ?? fonts.text;
    const text = drawableText(footerText(stamp), font);
    const width = font.widthOfTextAtSize(text, FOOTER_SIZE);
    for (const page of doc.getPages()) {
      page.drawText(text, {
        x: (page.getWidth() - width) / 2,
        y: FOOTER_BASELINE,
        size: FOOTER_SIZE,
        font,
        color: FOOTER_GREY,
      });
    }
    return await saveSheet(doc);
  } catch (error) {
    console.warn('[pdfBulkTools] stampTopicFooter failed, return original', error);
    return bytes;
  }
}
