import { LineCapStyle, rgb, type PDFImage, type PDFPage } from 'pdf-lib';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { kitEnvironment } from '../../../kit/environment';
import { drawPageFrame, STANDARD_FRAME, standardPageLabel, type FrameLayout } from '../../../kit/frame';
import { saveSheet, type SheetFonts } from '../../../kit/fonts';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { embedPicture, sheetPictureBytes } from '../../../kit/pictures';
import { drawTextLine, textWidth } from '../../../kit/sheetText';
import { rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';
import { slugAddresses, startPictureSheet, themeFramePictures } from '../shared/sheet';
import { themeSlugs } from '../shared/topics';
import { buildColorTracePages, colorTraceTopicLabel } from './colorTracePages';
import { readColorTraceParams } from './colorTraceParams';
import { inkImage, inkMask } from './outlineInk';

export const COLOR_TRACE_FRAME: FrameLayout = { ...STANDARD_FRAME, titleSize: 28, englishBrand: 'long' };
const FRAME_GREY = rgb(0.85, 0.85, 0.85);

// Line drawings are made once per picture for the life of the page.
const outlines = new WeakMap<Uint8Array, Promise<Uint8Array>>();

/** The black-and-white line drawing of a colour picture, as PNG bytes; rejects when it cannot be made. */
export function toOutlineImage(png: Uint8Array): Promise<Uint8Array> {
  let known = outlines.get(png);
  if (!known) {
    known = (async () => {
      const { raster } = kitEnvironment;
      const picture = await raster.decodePng(png);
      const doubled = await raster.resample(picture, picture.width * 2, picture.height * 2);
      return raster.encodePng(inkImage(inkMask(doubled), doubled.width, doubled.height));
    })();
    known.catch(() => outlines.delete(png));
    outlines.set(png, known);
  }
  return known;
}

export async function generateColorTracePdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[color-trace] generate_pdf params=', rawParams);
  const params = readColorTraceParams(rawParams);
  const items = buildColorTracePages(params.topic, params.count, params.seed);
  const slugs = new Set<string>();
  for (const item of items) {
    slugs.add(item.slug);
    for (const slug of themeSlugs([item.ambientTheme])) slugs.add(slug);
  }
  console.info(`[color-trace] preload_emojis count=${slugs.size}`);
  const { doc, fonts, picture } = await startPictureSheet({
    preload: slugAddresses(slugs),
    warnEmbed: (slug, error) => console.warn(`[color-trace] embed_emoji_failed slug=${slug}`, error),
  });
  const lineDrawings = new Map<string, Promise<PDFImage | null>>();
  const lineDrawing = (slug: string) => {
    let known = lineDrawings.get(slug);
    if (!known) {
      known = (async () => {
        const address = flashcardImageUrl(slug);
        const bytes = address ? await sheetPictureBytes(doc, address) : null;
        if (!bytes) return null;
        try {
          return await embedPicture(doc, await toOutlineImage(bytes));
        } catch (error) {
          console.warn(`[color-trace] outline_failed slug=${slug}`, error);
          return null;
        }
      })();
      lineDrawings.set(slug, known);
    }
    return known;
  };
  for (let p = 0; p < items.length; p++) {
    const item = items[p];
    const theme = item.ambientTheme;
    const [colour, outline] = await Promise.all([params.showReference ? picture(item.slug) : null, lineDrawing(item.slug)]);
    const frame = {
      theme,
      decorate: params.decorate,
      title: fonts.hasCjk ? item.zh : 'Color Trace',
      description: fonts.hasCjk ? `主题：${colorTraceTopicLabel(item.topic)}` : item.topic,
      pageLabel: standardPageLabel(p + 1, items.length, fonts.hasCjk),
      instruction: fonts.hasCjk ? '今天涂得真棒！' : 'Great work today!',
      pictures: await themeFramePictures(picture, theme, params.decorate),
    };
    drawPageFrame(doc, fonts, COLOR_TRACE_FRAME, frame, (page) => {
      if (params.showReference) {
        if (colour) page.drawImage(colour, { x: 187.5, y: 452, width: 220, height: 220 });
        drawTraceRule(page, fonts, theme);
        drawFramedDrawing(page, outline, 167.5, 124, 260);
      } else {
        drawFramedDrawing(page, outline, 107.5, 206, 380);
      }
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

function drawFramedDrawing(page: PDFPage, image: PDFImage | null, x: number, y: number, side: number): void {
  page.drawRectangle({ x: x - 8, y: y - 8, width: side + 16, height: side + 16, color: rgb(1, 1, 1), borderColor: FRAME_GREY, borderWidth: 0.8 });
  if (image) page.drawImage(image, { x, y, width: side, height: side });
}

/** A dashed rule under the model with "照 着 画 一 画" on a white box in its middle. */
function drawTraceRule(page: PDFPage, fonts: SheetFonts, theme: PageTheme): void {
  const y = 438;
  const step = (515 - 80) / 28;
  const color = rgbOf(themeAccentColor(theme, 0.28));
  for (let k = 0; k < 28; k += 2) {
    page.drawLine({ start: { x: 80 + k * step, y }, end: { x: 80 + (k + 1) * step, y }, thickness: 1, color, lineCap: LineCapStyle.Round });
  }
  const label = fonts.hasCjk ? '照 着 画 一 画' : 'Trace it!';
  const style = { font: fonts.text, size: 11, color: rgbOf(themeAccentColor(theme, 0.36)) };
  const w = textWidth(label, style);
  page.drawRectangle({ x: 297.5 - (w + 16) / 2, y: y - 5.5, width: w + 16, height: 15, color: rgb(1, 1, 1) });
  drawTextLine(page, label, 297.5 - w / 2, y - 3.5, style);
}
