// Renders a PDF into one PNG image per page with the PDF renderer. Used for PNG export and for
// the web view's own print, both at three times the page size (216 pixels per inch), which
// makes an A4 page about 1,786 × 2,526 pixels.

import { DRAWING_INTENT } from '../kit/pageDrawings';
import { openPdfForPageImages } from '../kit/pdfRenderer';

export interface PdfToImagesOptions {
  /** Pixels per PDF point; 3 by default. */
  scale?: number;
  onProgress?: (page: number, total: number) => void;
}

function canvasToPng(canvas: HTMLCanvasElement): Promise<Blob | null> {
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
}

export async function pdfToImages(pdfBytes: Uint8Array, options: PdfToImagesOptions = {}): Promise<Uint8Array[]> {
  const scale = options.scale ?? 3;
  // The renderer empties the array it is given; the caller's bytes must stay usable (the print
  // chain downloads them when rendering fails).
  const pdf = await openPdfForPageImages(pdfBytes.slice());
  try {
    const canvas = document.createElement('canvas');
    const context = canvas.getContext('2d');
    if (!context) throw new Error('无法创建 canvas 2d 上下文');
    const images: Uint8Array[] = [];
    const total = pdf.numPages;
    for (let pageNumber = 1; pageNumber <= total; pageNumber++) {
      const page = await pdf.getPage(pageNumber);
      const viewport = page.getViewport({ scale });
      canvas.width = Math.ceil(viewport.width);
      canvas.height = Math.ceil(viewport.height);
      context.clearRect(0, 0, canvas.width, canvas.height);
      await page.render({ canvasContext: context, canvas, viewport, intent: DRAWING_INTENT }).promise;
      page.cleanup();
      const png = await canvasToPng(canvas);
      if (!png) throw new Error(`第 ${pageNumber} 页 toBlob 返回空`);
      images.push(new Uint8Array(await png.arrayBuffer()));
      options.onProgress?.(pageNumber, total);
    }
    return images;
  } finally {
    await pdf.destroy();
  }
}
