import { PDFDocument, type PDFImage, type PDFPage } from 'pdf-lib';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { embedSheetFonts, loadCjkFont, saveSheet, type SheetFonts } from '../../../kit/fonts';
import { drawPageFrame, framePictures, standardPageLabel, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { createPictureEmbedder, preloadImages, type PictureEmbedder } from '../../../kit/pictures';
import type { PageTheme } from '../../../kit/theme';

// One document scheme for the counting and attention sheets: font, pictures, one framed page per
// model page, the personal stamp. Each sheet brings its page models (pure, computed first) and
// draws its own content.

/** A text in Chinese, and the form printed without the CJK font (plain ASCII). */
export interface Bilingual {
  zh: string;
  en: string;
}

export function say(text: Bilingual, fonts: SheetFonts): string {
  return fonts.hasCjk ? text.zh : text.en;
}

/** What a page's content is drawn with. */
export interface DrillPageContext {
  page: PDFPage;
  fonts: SheetFonts;
  theme: PageTheme;
  /** The embedded pictures this page's model names, null where one could not be had. */
  pictures: ReadonlyMap<string, PDFImage | null>;
  withAnswer: boolean;
  decorate: boolean;
}

export interface DrillPage {
  theme: PageTheme;
  /** Every picture the page's content draws (frame pictures come from the theme). */
  slugs: readonly string[];
}

export interface DrillSheet<P extends DrillPage> {
  /** The generator's log tag (its code). */
  code: string;
  layout: FrameLayout;
  params: { withAnswer: boolean; decorate: boolean };
  pages: readonly P[];
  /** The page title: one for the sheet, or one per page. */
  title: Bilingual | ((page: P) => Bilingual);
  /** Sub-header text of a page; empty when the sheet draws its own sub-header. */
  description(page: P): Bilingual;
  /** The page label; default "第 n / N 页" against the number of pages. */
  pageLabel?(pageIndex: number, fonts: SheetFonts): string;
  instruction: Bilingual;
  answerInstruction: Bilingual;
  /** Log line before the preload, when the sheet has one ("[code] preload_slugs count=n"). */
  logPreloadCount?: boolean;
  drawContent(context: DrillPageContext, page: P, pageIndex: number): void;
}

/** Every picture a page of the sheet may show: its frame and its content. */
function sheetSlugs(pages: readonly DrillPage[], decorate: boolean): string[] {
  const slugs = new Set<string>();
  for (const page of pages) {
    slugs.add(page.theme.start);
    slugs.add(page.theme.end);
    if (decorate) {
      slugs.add(page.theme.ambient[0]);
      slugs.add(page.theme.ambient[1]);
    }
    for (const slug of page.slugs) slugs.add(slug);
  }
  return [...slugs];
}

/**
 * The finished PDF of a drill sheet. Only the pictures the pages show are fetched: a sheet drawing
 * forty pictures should not wait for a thousand. The cache keeps every picture for the page's life,
 * so other topics and seeds fetch only what is new to them.
 */
export async function renderDrillSheet<P extends DrillPage>(sheet: DrillSheet<P>, options: GenerateOptions): Promise<Uint8Array> {
  const cjkBytes = await loadCjkFont();
  const slugs = sheetSlugs(sheet.pages, sheet.params.decorate);
  if (sheet.logPreloadCount) console.info(`[${sheet.code}] preload_slugs count=${slugs.length}`);
  await preloadImages(slugs.map((slug) => flashcardImageUrl(slug)).filter((url): url is string => Boolean(url)));

  const doc = await PDFDocument.create();
  const fonts = await embedSheetFonts(doc, cjkBytes);
  const picture = createPictureEmbedder(doc, (slug, error) => console.warn(`[${sheet.code}] embed_png_failed slug=${slug}`, error));
  const pageCount = sheet.pages.length;

  for (let e = 0; e < pageCount; e++) {
    const model = sheet.pages[e];
    const pictures = await embedAll(picture, model.slugs);
    const pagePictures = await framePictures(picture, model.theme, sheet.params.decorate);
    const frame = {
      theme: model.theme,
      decorate: sheet.params.decorate,
      title: say(typeof sheet.title === 'function' ? sheet.title(model) : sheet.title, fonts),
      description: say(sheet.description(model), fonts),
      pageLabel: sheet.pageLabel ? sheet.pageLabel(e, fonts) : standardPageLabel(e + 1, pageCount, fonts.hasCjk),
      instruction: say(sheet.params.withAnswer ? sheet.answerInstruction : sheet.instruction, fonts),
      pictures: pagePictures,
    };
    drawPageFrame(doc, fonts, sheet.layout, frame, (page) =>
      sheet.drawContent(
        { page, fonts, theme: model.theme, pictures, withAnswer: sheet.params.withAnswer, decorate: sheet.params.decorate },
        model,
        e,
      ),
    );
  }

  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

async function embedAll(picture: PictureEmbedder, slugs: readonly string[]): Promise<Map<string, PDFImage | null>> {
  const distinct = [...new Set(slugs)];
  const images = await Promise.all(distinct.map((slug) => picture(slug)));
  return new Map(distinct.map((slug, i) => [slug, images[i]]));
}

