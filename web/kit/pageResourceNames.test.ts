import { PDFArray, PDFDocument, PDFName, StandardFonts, decodePDFRawStream, PDFRawStream, rgb } from 'pdf-lib';
import { describe, expect, it } from 'vitest';
import { nameEachResourceOnce } from './pageResourceNames';
import { pdfText, savePdf } from '../../tests/sheets/poppler';

// A 1 × 1 red PNG.
const DOT_PNG = Uint8Array.from(
  atob('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=='),
  (c) => c.charCodeAt(0),
);

async function drill() {
  nameEachResourceOnce();
  const doc = await PDFDocument.create();
  const regular = await doc.embedFont(StandardFonts.Helvetica);
  const bold = await doc.embedFont(StandardFonts.HelveticaBold);
  const dot = await doc.embedPng(DOT_PNG);
  const pages = [doc.addPage([300, 400]), doc.addPage([300, 400])];
  for (const [index, page] of pages.entries()) {
    for (let row = 0; row < 30; row++) {
      page.drawText(`${index + 1}.${row} +`, { x: 10, y: 380 - row * 12, size: 9, font: row % 2 ? bold : regular });
      page.drawImage(dot, { x: 100, y: 380 - row * 12, width: 6, height: 6 });
    }
    page.drawText('end', { x: 200, y: 20, size: 9, font: bold, color: rgb(0, 0, 0) });
  }
  return { doc, pages };
}

describe('page resource names', () => {
  it('names each font and picture of a page once, however often it is drawn', async () => {
    const { pages } = await drill();
    for (const page of pages) {
      const { Font, XObject } = page.node.normalizedEntries();
      expect(Font.keys()).toHaveLength(2);
      expect(XObject.keys()).toHaveLength(1);
    }
  });

  it('draws the same text, every name the content uses given by the page', async () => {
    const { doc } = await drill();
    const bytes = await doc.save();
    const second = pdfText(savePdf(bytes), 2);
    expect(second).toContain('2.0 +');
    expect(second).toContain('2.29 +');
    expect(second.trim().endsWith('end')).toBe(true);
    const reloaded = await PDFDocument.load(bytes);
    for (const page of reloaded.getPages()) {
      const { Font, XObject } = page.node.normalizedEntries();
      const given = new Set([...Font.keys(), ...XObject.keys()].map((key) => key.asString()));
      const contents = page.node.Contents();
      const streams = contents instanceof PDFArray ? contents.asArray().map((ref) => reloaded.context.lookup(ref)) : [contents];
      // (Reading the resources wrapped the page's own streams in ones of pdf-lib's.)
      const drawn = streams.filter((stream): stream is PDFRawStream => stream instanceof PDFRawStream);
      const text = drawn.map((stream) => new TextDecoder().decode(decodePDFRawStream(stream).decode())).join('\n');
      const used = [...text.matchAll(/(\/[A-Za-z0-9-]+) [\d.]+ Tf|(\/[A-Za-z0-9-]+) Do/g)].map((m) => m[1] ?? m[2]);
      expect(used.length).toBeGreaterThan(60);
      expect(used.filter((name) => !given.has(name))).toEqual([]);
    }
  });
});
