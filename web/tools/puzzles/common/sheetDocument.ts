import { PDFDocument } from 'pdf-lib';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { embedSheetFonts, loadCjkFont, type SheetFonts } from '../../../kit/fonts';
import type { FramePictures } from '../../../kit/frame';
import { createPictureEmbedder, preloadImages, type PictureEmbedder } from '../../../kit/pictures';
import type { PageTheme } from '../../../kit/theme';
export { framePictures } from '../../../kit/frame';

export interface SheetDocument {
  doc: PDFDocument;
  fonts: SheetFonts;
  picture: PictureEmbedder;
}

export interface SheetLogWords {
  /** The generator's log tag without brackets ("maze", "spot-diff"). */
  tag: string;
  /** Event of the preload line: "preload_emojis" for most sheets. */
  preload?: string;
  /** Start of the embedding-failure line: "embed_emoji_failed emoji" for most sheets. */
  embedFailed?: string;
}

/**
 * The opening steps every puzzle sheet shares: the font, one preload of every picture the sheet
 * may show, the document with its fonts and its picture table.
 */
export async function openSheetDocument(words: SheetLogWords, slugs: Iterable<string>, options: { quiet?: boolean } = {}): Promise<SheetDocument> {
  const cjkBytes = await loadCjkFont();
  const distinct = [...new Set(slugs)];
  if (!options.quiet) console.info(`[${words.tag}] ${words.preload ?? 'preload_emojis'} count=${distinct.length}`);
  await preloadImages(distinct.map((slug) => flashcardImageUrl(slug)).filter((url): url is string => Boolean(url)));
  const doc = await PDFDocument.create();
  const fonts = await embedSheetFonts(doc, cjkBytes);
  const embedFailed = words.embedFailed ?? 'embed_emoji_failed emoji';
  const picture = createPictureEmbedder(doc, (slug, error) => console.warn(`[${words.tag}] ${embedFailed}=${slug}`, error));
  return { doc, fonts, picture };
}

/** Every picture a theme shows: start, end and both ambient pictures. */
export function themeSlugs(themes: Iterable<PageTheme>): string[] {
  const out: string[] = [];
  for (const theme of themes) out.push(theme.start, theme.end, theme.ambient[0], theme.ambient[1]);
  return out;
}

