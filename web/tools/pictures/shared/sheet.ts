import { PDFDocument, type PDFImage } from 'pdf-lib';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { embedSheetFonts, loadCjkFont, type SheetFonts } from '../../../kit/fonts';
import type { FramePictures } from '../../../kit/frame';
import { createPictureEmbedder, preloadImages, type PictureEmbedder } from '../../../kit/pictures';
import type { PageTheme } from '../../../kit/theme';
export { framePictures as themeFramePictures } from '../../../kit/frame';

// The opening every picture sheet shares: font, one preload of the pictures the sheet may need,
// the document with its fonts and its per-document picture table.

export interface SheetStart {
  doc: PDFDocument;
  fonts: SheetFonts;
  picture: PictureEmbedder;
}

/** Addresses of slugs the catalogue holds (a slug it does not hold is never requested). */
export function slugAddresses(slugs: Iterable<string>): string[] {
  const out: string[] = [];
  for (const slug of slugs) {
    const address = flashcardImageUrl(slug);
    if (address) out.push(address);
  }
  return out;
}

export async function startPictureSheet(options: {
  /** Addresses to preload before drawing. */
  preload: readonly string[];
  /** Logs an embedding failure in the generator's own words. */
  warnEmbed: (slug: string, error: unknown) => void;
}): Promise<SheetStart> {
  const cjkBytes = await loadCjkFont();
  await preloadImages(options.preload);
  const doc = await PDFDocument.create();
  const fonts = await embedSheetFonts(doc, cjkBytes);
  return { doc, fonts, picture: createPictureEmbedder(doc, options.warnEmbed) };
}


/** Width and height of a picture fitted into a box, keeping its proportions. */
export function fitInto(image: Pick<PDFImage, 'width' | 'height'>, boxWidth: number, boxHeight: number): { width: number; height: number } {
  const aspect = image.width > 0 && image.height > 0 ? image.width / image.height : 1;
  if (aspect >= boxWidth / boxHeight) return { width: boxWidth, height: boxWidth / aspect };
  return { width: boxHeight * aspect, height: boxHeight };
}
