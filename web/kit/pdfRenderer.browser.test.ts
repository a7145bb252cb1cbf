// Pictures in a previewed sheet reach the page as plain pixels, and its standard fonts as outlines. The renderer's own default draws
// them on its worker thread into an OffscreenCanvas and hands over a bitmap, which in the desktop
// web view grew the web process and could crash it; this checks that the real renderer, in a real
// browser, no longer does that.
import { PDFDocument, StandardFonts } from 'pdf-lib';
import { describe, expect, it } from 'vitest';
import { openPdfDocument } from './pdfRenderer';

async function sheetWithPicture(): Promise<Uint8Array> {
  const canvas = document.createElement('canvas');
  canvas.width = 48;
  canvas.height = 32;
  const context = canvas.getContext('2d')!;
  context.fillStyle = '#d33';
  context.fillRect(0, 0, 48, 32);
  context.fillStyle = '#33d';
  context.fillRect(12, 8, 24, 16);
  const png = await new Promise<Blob>((resolve) => canvas.toBlob((blob) => resolve(blob!), 'image/png'));
  const pdf = await PDFDocument.create();
  const picture = await pdf.embedPng(new Uint8Array(await png.arrayBuffer()));
  const page = pdf.addPage([200, 200]);
  page.drawImage(picture, { x: 20, y: 20, width: 96, height: 64 });
  // Digits and Latin labels are set in Helvetica, which a PDF may name without embedding.
  page.drawText('3 + 4 =', { x: 20, y: 150, size: 18, font: await pdf.embedFont(StandardFonts.Helvetica) });
  return pdf.save();
}

describe('the preview renderer', () => {
  it('receives a sheet picture as pixels, not as a bitmap drawn on the worker thread', async () => {
    const document = await openPdfDocument(await sheetWithPicture());
    try {
      const page = await document.getPage(1);
      const { OPS } = await import('pdfjs-dist');
      const operators = await page.getOperatorList();
      const paintIndex = operators.fnArray.indexOf(OPS.paintImageXObject);
      expect(paintIndex).toBeGreaterThanOrEqual(0);
      const [objectId] = operators.argsArray[paintIndex] as [string];
      // The picture is sent after the operators; the callback form waits for it.
      type Picture = { width: number; height: number; data?: Uint8ClampedArray; bitmap?: ImageBitmap };
      const picture = await new Promise<Picture>((resolve) => page.objs.get(objectId, resolve));
      expect(picture.bitmap).toBeUndefined();
      expect([picture.width, picture.height]).toEqual([48, 32]);
      expect(picture.data?.length).toBeGreaterThanOrEqual(48 * 32 * 3);
    } finally {
      await document.destroy();
    }
  });

  it('draws the standard fonts a sheet names from its own outlines, not from a system font', async () => {
    const bytes = await sheetWithPicture();
    // The font's bytes are read once and handed to every later document as well.
    for (const preview of [1, 2]) {
      const document = await openPdfDocument(bytes.slice());
      try {
        const page = await document.getPage(1);
        const { OPS } = await import('pdfjs-dist');
        const operators = await page.getOperatorList();
        const [fontId] = operators.argsArray[operators.fnArray.indexOf(OPS.setFont)] as [string];
        const font = await new Promise<{ name: string; missingFile: boolean }>((resolve) => page.commonObjs.get(fontId, resolve));
        expect(font.name, `preview ${preview}`).toContain('Helvetica');
        expect(font.missingFile, `preview ${preview}`).toBe(false);
      } finally {
        await document.destroy();
      }
    }
  });

  it('moves on to fresh workers without disturbing a document an earlier worker still serves', async () => {
    const bytes = await sheetWithPicture();
    const kept = await openPdfDocument(bytes.slice());
    // More documents than one worker serves, each let go before the next, as the preview does.
    for (let preview = 0; preview < 45; preview++) {
      const document = await openPdfDocument(bytes.slice());
      expect((await (await document.getPage(1)).getOperatorList()).fnArray.length).toBeGreaterThan(0);
      await document.destroy();
    }
    const operators = await (await kept.getPage(1)).getOperatorList();
    expect(operators.fnArray.length).toBeGreaterThan(0);
    await kept.destroy();
  });
});
