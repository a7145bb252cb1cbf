import { LineCapStyle, PDFDocument, rgb, type PDFFont, type PDFImage, type PDFPage } from 'pdf-lib';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { embedSheetFonts, loadCjkFont, saveSheet } from '../../../kit/fonts';
import { PAGE_HEIGHT, PAGE_WIDTH } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { embedPicture, pictureForDrawing, preloadImages, sheetPictureBytes } from '../../../kit/pictures';
import { drawCentredText } from '../sheetParts';
import { findPoem, pickPoemTheme, poemTable, type Poem } from './poemTable';

export const POSTER_BOX = { x: 40, y: 120, width: 515, height: 682 } as const;
export const POEM_BRAND = '禾 萤 · 画 少，乐 趣 多';

const PAPER = rgb(253 / 255, 248 / 255, 238 / 255);
const BROWN = rgb(0.55, 0.42, 0.28);
const LIGHT_BROWN = rgb(0.65, 0.52, 0.38);
const CAPTION_INK = rgb(0.42, 0.32, 0.22);
const GREY = rgb(0.55, 0.55, 0.55);

/** PNG by its signature; anything else is taken for JPEG. */
export function isPng(bytes: Uint8Array): boolean {
  return bytes.length >= 4 && bytes[0] === 0x89 && bytes[1] === 0x50 && bytes[2] === 0x4e && bytes[3] === 0x47;
}

/** The poem a parameter object names, or the first of the table for an unknown slug. */
export function poemOfParams(params: unknown): Poem {
  const slug = typeof params === 'object' && params !== null ? (params as Record<string, unknown>).slug : undefined;
  return findPoem(slug) ?? poemTable[0];
}

/** The picture's place in the box: full width when it is at least as wide as the box, else full height; centred. */
export function fitPoster(width: number, height: number, box = POSTER_BOX): { x: number; y: number; width: number; height: number } {
  const scale = width / height >= box.width / box.height ? box.width / width : box.height / height;
  const w = width * scale;
  const h = height * scale;
  return { x: box.x + (box.width - w) / 2, y: box.y + (box.height - h) / 2, width: w, height: h };
}

async function embedBytes(doc: PDFDocument, bytes: Uint8Array): Promise<PDFImage> {
  return isPng(bytes) ? embedPicture(doc, bytes) : doc.embedJpg(bytes);
}

/** A small decoration: fetched and embedded, or nothing. */
async function decoration(doc: PDFDocument, slug: string): Promise<PDFImage | null> {
  const address = flashcardImageUrl(slug);
  const bytes = address ? await pictureForDrawing(address) : null;
  if (!bytes) return null;
  try {
    return await embedBytes(doc, bytes);
  } catch {
    return null;
  }
}

export async function generatePoemPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[poem] generate_pdf params=', rawParams);
  const poem = poemOfParams(rawParams);
  const doc = await PDFDocument.create();
  const fonts = await embedSheetFonts(doc, await loadCjkFont());
  await preloadImages([poem.url]);
  const theme = pickPoemTheme(poem);
  await preloadImages(theme.corners.map((slug) => flashcardImageUrl(slug)).filter((url): url is string => Boolean(url)));

  const page = doc.addPage([PAGE_WIDTH, PAGE_HEIGHT]);
  page.drawRectangle({ x: 0, y: 0, width: PAGE_WIDTH, height: PAGE_HEIGHT, color: PAPER });
  page.drawRectangle({ x: 16, y: 16, width: PAGE_WIDTH - 32, height: PAGE_HEIGHT - 32, borderColor: BROWN, borderWidth: 1.4 });
  page.drawRectangle({ x: 22, y: 22, width: PAGE_WIDTH - 44, height: PAGE_HEIGHT - 44, borderColor: LIGHT_BROWN, borderWidth: 0.5 });

  await drawPoster(doc, page, poem, fonts.hasCjk ? fonts.text : fonts.helvetica, fonts.hasCjk);

  const corners = await Promise.all(theme.corners.map((slug) => decoration(doc, slug)));
  const cornerSpots = [
    [14, 14],
    [PAGE_WIDTH - 36, 14],
    [14, PAGE_HEIGHT - 36],
    [PAGE_WIDTH - 36, PAGE_HEIGHT - 36],
  ];
  corners.forEach((image, i) => {
    if (image) page.drawImage(image, { x: cornerSpots[i][0], y: cornerSpots[i][1], width: 22, height: 22, opacity: 0.7 });
  });

  page.drawLine({ start: { x: 80, y: 96 }, end: { x: 515, y: 96 }, thickness: 0.8, color: LIGHT_BROWN, lineCap: LineCapStyle.Round });
  const ambient = await Promise.all(theme.ambient.map((slug) => decoration(doc, slug)));
  if (ambient[0]) page.drawImage(ambient[0], { x: 60, y: 88, width: 14, height: 14, opacity: 0.65 });
  if (ambient[1]) page.drawImage(ambient[1], { x: 521, y: 88, width: 14, height: 14, opacity: 0.65 });

  const caption = fonts.hasCjk ? `${poem.title} · ${poem.author}（${poem.dynasty}）` : poem.slug;
  drawCentredText(page, caption, PAGE_WIDTH / 2, 76, fonts.text, 11, CAPTION_INK);
  drawCentredText(page, fonts.hasCjk ? POEM_BRAND : 'Paxolune', PAGE_WIDTH / 2, 55, fonts.text, 9, GREY);

  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

async function drawPoster(doc: PDFDocument, page: PDFPage, poem: Poem, font: PDFFont, hasCjk: boolean): Promise<void> {
  const bytes = await sheetPictureBytes(doc, poem.url);
  console.info(`[poem] loaded buf slug=${poem.slug} bytes=${bytes?.length ?? 0}`);
  if (!bytes) {
    console.warn(`[poem] poster_load_failed slug=${poem.slug} url=${poem.url}`);
    const middle = POSTER_BOX.y + POSTER_BOX.height / 2;
    const cx = POSTER_BOX.x + POSTER_BOX.width / 2;
    const [first, second] = hasCjk ? [`${poem.title} · ${poem.author}`, '（海报加载失败，请检查网络）'] : [poem.slug, '(poster load failed)'];
    drawCentredText(page, first, cx, middle + 20, font, 14, GREY);
    drawCentredText(page, second, cx, middle - 20, font, 14, GREY);
    return;
  }
  let image: PDFImage;
  try {
    image = await embedBytes(doc, bytes);
  } catch (error) {
    console.error(`[poem] embed_poster_failed slug=${poem.slug}`, error);
    return;
  }
  console.info(`[poem] embedded slug=${poem.slug} fmt=${isPng(bytes) ? 'png' : 'jpg'} w=${image.width} h=${image.height}`);
  const spot = fitPoster(image.width, image.height);
  console.info(`[poem] draw x=${spot.x} y=${spot.y} w=${spot.width} h=${spot.height} box=${JSON.stringify(POSTER_BOX)}`);
  page.drawImage(image, spot);
}
