import { rgb, type PDFDocument, type PDFImage, type PDFPage } from 'pdf-lib';
import { drawPageFrame, STANDARD_FRAME, standardPageLabel, type FrameLayout } from '../../../kit/frame';
import { saveSheet, type SheetFonts } from '../../../kit/fonts';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { embedPicture, sheetPictureBytes, type PictureEmbedder } from '../../../kit/pictures';
import { drawCenteredLine } from '../../../kit/sheetText';
import { rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';
import { slugAddresses, startPictureSheet, themeFramePictures } from '../shared/sheet';
import { themeSlugs } from '../shared/topics';
import { flashcardList, flashcardPageCount, flashcardThemeLabels, flashcardThemes, pickFlashcards, type CardVisual, type FlashCard } from './flashcardDeck';
import { readFlashcardParams, type FlashcardSettings } from './flashcardParams';

/** The flashcard page's frame: a wider footer rule and the long English brand line. */
export const FLASHCARD_FRAME: FrameLayout = { ...STANDARD_FRAME, footerRuleWidth: 160, englishBrand: 'long' };

const INSTRUCTION = '认 真 看 ， 用 心 记 ， 你 真 棒';
const INK = rgb(0.122, 0.161, 0.22);
const AREA = { left: 60, bottom: 120, width: 475, top: 672 };
const GAP = 12;

/** Cells of one page, row by row from the top, left before right. */
export function cardGrid(perPage: number): Array<{ x: number; y: number; w: number; h: number }> {
  const rows = perPage / 2;
  const w = (AREA.width - GAP) / 2;
  const h = (AREA.top - AREA.bottom - GAP * (rows - 1)) / rows;
  return Array.from({ length: perPage }, (_, k) => {
    const row = Math.floor(k / 2);
    const column = k % 2;
    return { x: AREA.left + column * (w + GAP), y: AREA.top - (row + 1) * h - row * GAP, w, h };
  });
}

export async function generateFlashcardPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[flashcard] generate_pdf params=', rawParams);
  const params = readFlashcardParams(rawParams);
  const theme = flashcardThemes[params.theme];
  const list = flashcardList(params.theme);
  const slugs = new Set(themeSlugs([theme]));
  const urls = new Set<string>();
  for (const card of list) {
    if (card.visual.kind === 'count') slugs.add(card.visual.emoji);
    if (card.visual.kind === 'cdn' && card.visual.url) urls.add(card.visual.url);
  }
  console.info(`[flashcard] preload emojis=${slugs.size} cdn=${urls.size}`);
  const { doc, fonts, picture } = await startPictureSheet({
    preload: [...slugAddresses(slugs), ...urls],
    warnEmbed: (slug, error) => console.warn(`[flashcard] embed_emoji_failed emoji=${slug}`, error),
  });
  const urlPicture = urlEmbedder(doc);
  const cards = pickFlashcards(params.theme, params.count, params.seed);
  const pageCount = flashcardPageCount(params.theme, params.count, params.perPage);
  const label = flashcardThemeLabels[params.theme];
  const framePictures = await themeFramePictures(picture, theme, params.decorate);
  for (let p = 0; p < pageCount; p++) {
    const onPage = cards.slice(p * params.perPage, p * params.perPage + params.perPage);
    const visuals = await Promise.all(onPage.map((card) => visualPictures(card.visual, picture, urlPicture)));
    const frame = {
      theme,
      decorate: params.decorate,
      title: fonts.hasCjk ? label.zh : label.en,
      description: fonts.hasCjk ? `${onPage.length} 卡/页` : `${onPage.length} cards/page`,
      pageLabel: standardPageLabel(p + 1, pageCount, fonts.hasCjk),
      instruction: fonts.hasCjk ? INSTRUCTION : "Look closely, remember well, you're awesome",
      pictures: framePictures,
    };
    drawPageFrame(doc, fonts, FLASHCARD_FRAME, frame, (page) => {
      const cells = cardGrid(params.perPage);
      onPage.forEach((card, k) => drawCard(page, cells[k], card, visuals[k], params, fonts, theme));
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

function urlEmbedder(doc: PDFDocument): (url: string) => Promise<PDFImage | null> {
  const embedded = new Map<string, Promise<PDFImage | null>>();
  return (url) => {
    let known = embedded.get(url);
    if (!known) {
      known = (async () => {
        const bytes = await sheetPictureBytes(doc, url);
        if (!bytes) return null;
        try {
          return await embedPicture(doc, bytes);
        } catch (error) {
          console.warn(`[flashcard] embed_cdn_failed url=${url}`, error);
          return null;
        }
      })();
      embedded.set(url, known);
    }
    return known;
  };
}

async function visualPictures(visual: CardVisual, picture: PictureEmbedder, urlPicture: (url: string) => Promise<PDFImage | null>): Promise<PDFImage | null> {
  if (visual.kind === 'cdn') return visual.url ? urlPicture(visual.url) : null;
  if (visual.kind === 'count' && visual.n > 0) return picture(visual.emoji);
  return null;
}

type Cell = { x: number; y: number; w: number; h: number };

function drawCard(page: PDFPage, cell: Cell, card: FlashCard, image: PDFImage | null, params: FlashcardSettings, fonts: SheetFonts, theme: PageTheme): void {
  const { x, y, w, h } = cell;
  page.drawRectangle({ x, y, width: w, height: h, color: rgb(1, 1, 1), borderColor: rgbOf(themeAccentColor(theme, 0.25)), borderWidth: 0.8 });
  if (params.withCutLine) drawDashedRect(page, x - 2, y - 2, w + 4, h + 4);
  const cx = x + w / 2;
  if (card.primary !== '') {
    const size = 0.9 * Math.min(w, 0.275 * h);
    const font = fonts.cjk ?? fonts.helvetica;
    drawCenteredLine(page, card.primary, cx, y + 0.8125 * h - 0.35 * size, { font, size, color: INK });
    drawVisual(page, card.visual, image, cx, y + 0.5375 * h, 0.92 * w, 0.26125 * h);
  } else {
    const side = 0.7 * Math.min(w, 0.55 * h);
    drawVisual(page, card.visual, image, cx, y + 0.675 * h, side, side);
  }
  const m = Math.min(w, h);
  const word = fonts.hasCjk ? card.word : card.english || card.word;
  drawCenteredLine(page, word, cx, y + 0.3 * h, { font: fonts.hasCjk ? fonts.text : fonts.helvetica, size: 0.085 * m, color: INK });
  const showPinyin = params.withPinyin && card.pinyin !== '';
  const pinyin = fonts.hasCjk ? card.pinyin : withoutToneMarks(card.pinyin);
  if (showPinyin) drawCenteredLine(page, pinyin, cx, y + 0.18 * h, { font: fonts.text, size: 0.06 * m, color: rgb(0.43, 0.43, 0.43) });
  if (params.withEnglish && card.english !== '') {
    drawCenteredLine(page, card.english, cx, y + (showPinyin ? 0.08 : 0.18) * h, { font: fonts.helvetica, size: 0.06 * m, color: rgb(0.55, 0.55, 0.55) });
  }
}

/**
 * Pinyin for the Latin fonts: they hold some toned vowels (ú, à) but not others (ā, ǐ), so every
 * tone mark is left out rather than printing half of them; ü keeps its dots.
 */
export function withoutToneMarks(pinyin: string): string {
  return pinyin.normalize('NFD').replace(/[\u0300\u0301\u0304\u030c]/g, '').normalize('NFC');
}

/** Dashes of 3 with gaps of 2 along each side from its lower or left end, the last cut at the end. */
function drawDashedRect(page: PDFPage, x: number, y: number, w: number, h: number): void {
  const style = { thickness: 0.4, color: rgb(0.6, 0.6, 0.6) };
  const side = (x0: number, y0: number, dx: number, dy: number, length: number) => {
    for (let t = 0; t < length; t += 5) {
      const end = Math.min(length, t + 3);
      page.drawLine({ start: { x: x0 + dx * t, y: y0 + dy * t }, end: { x: x0 + dx * end, y: y0 + dy * end }, ...style });
    }
  };
  side(x, y, 1, 0, w);
  side(x, y + h, 1, 0, w);
  side(x, y, 0, 1, h);
  side(x + w, y, 0, 1, h);
}

function drawVisual(page: PDFPage, visual: CardVisual, image: PDFImage | null, cx: number, cy: number, W: number, H: number): void {
  const d = Math.min(W, H);
  switch (visual.kind) {
    case 'cdn':
      if (image) page.drawImage(image, { x: cx - d / 2, y: cy - d / 2, width: d, height: d });
      return;
    case 'color':
      page.drawRectangle({ x: cx - d / 2, y: cy - d / 2, width: d, height: d, color: rgb255(visual.rgb), borderColor: rgb(0.2, 0.2, 0.2), borderWidth: 0.8 });
      return;
    case 'shape':
      drawShape(page, visual.shape, rgb255(visual.rgb), cx, cy, d / 2);
      return;
    case 'count':
      drawCount(page, visual.n, image, cx, cy, W, H);
  }
}

const rgb255 = (c: readonly [number, number, number]) => rgb(c[0] / 255, c[1] / 255, c[2] / 255);

function drawCount(page: PDFPage, n: number, image: PDFImage | null, cx: number, cy: number, W: number, H: number): void {
  if (n <= 0) {
    const r = 0.28 * Math.min(W, H);
    for (let k = 0; k < 24; k += 2) {
      const a0 = (2 * Math.PI * k) / 24;
      const a1 = (2 * Math.PI * (k + 1)) / 24;
      page.drawLine({
        start: { x: cx + r * Math.cos(a0), y: cy + r * Math.sin(a0) },
        end: { x: cx + r * Math.cos(a1), y: cy + r * Math.sin(a1) },
        thickness: 1.2,
        color: rgb(0.78, 0.78, 0.82),
      });
    }
    return;
  }
  if (!image) return;
  const columns = Math.min(5, n);
  const rows = Math.ceil(n / 5);
  const cw = W / columns;
  const ch = H / rows;
  const side = 0.92 * Math.min(cw, ch);
  for (let row = 0; row < rows; row++) {
    const inRow = row < rows - 1 ? 5 : n - 5 * (rows - 1);
    const rowY = cy + (rows / 2 - row - 0.5) * ch;
    for (let c = 0; c < inRow; c++) {
      const colX = cx + (c - (inRow - 1) / 2) * cw;
      page.drawImage(image, { x: colX - side / 2, y: rowY - side / 2, width: side, height: side });
    }
  }
}

function regular(n: number, r: number, cx: number, cy: number): Array<[number, number]> {
  return Array.from({ length: n }, (_, k) => {
    const a = Math.PI / 2 + (2 * Math.PI * k) / n;
    return [cx + r * Math.cos(a), cy + r * Math.sin(a)];
  });
}

function fillPolygon(page: PDFPage, points: Array<[number, number]>, color: ReturnType<typeof rgb>): void {
  if (points.length < 3) return;
  const path = points.map(([px, py], k) => `${k === 0 ? 'M' : 'L'} ${px.toFixed(2)} ${(-py).toFixed(2)}`).join(' ') + ' Z';
  page.drawSvgPath(path, { x: 0, y: 0, color });
}

function drawShape(page: PDFPage, shape: string, color: ReturnType<typeof rgb>, cx: number, cy: number, r: number): void {
  switch (shape) {
    case 'circle':
      page.drawCircle({ x: cx, y: cy, size: r, color });
      return;
    case 'oval':
      page.drawEllipse({ x: cx, y: cy, xScale: 1.3 * r, yScale: 0.85 * r, color });
      return;
    case 'square':
      page.drawRectangle({ x: cx - r, y: cy - r, width: 2 * r, height: 2 * r, color });
      return;
    case 'rectangle':
      page.drawRectangle({ x: cx - 1.3 * r, y: cy - 0.7 * r, width: 2.6 * r, height: 1.4 * r, color });
      return;
    case 'cross':
      page.drawRectangle({ x: cx - 0.35 * r, y: cy - r, width: 0.7 * r, height: 2 * r, color });
      page.drawRectangle({ x: cx - r, y: cy - 0.35 * r, width: 2 * r, height: 0.7 * r, color });
      return;
    case 'triangle':
      fillPolygon(page, [[cx, cy + r], [cx - r, cy - r], [cx + r, cy - r]], color);
      return;
    case 'diamond':
      fillPolygon(page, [[cx, cy + r], [cx + r, cy], [cx, cy - r], [cx - r, cy]], color);
      return;
    case 'pentagon':
      fillPolygon(page, regular(5, r, cx, cy), color);
      return;
    case 'hexagon':
      fillPolygon(page, regular(6, r, cx, cy), color);
      return;
    case 'star':
      fillPolygon(
        page,
        Array.from({ length: 10 }, (_, k) => {
          const a = Math.PI / 2 + (k * Math.PI) / 5;
          const radius = k % 2 === 0 ? r : 0.45 * r;
          return [cx + radius * Math.cos(a), cy + radius * Math.sin(a)] as [number, number];
        }),
        color,
      );
      return;
    case 'trapezoid':
      fillPolygon(page, [[cx - 0.65 * r, cy + 0.7 * r], [cx + 0.65 * r, cy + 0.7 * r], [cx + 1.1 * r, cy - 0.7 * r], [cx - 1.1 * r, cy - 0.7 * r]], color);
      return;
    case 'heart':
      page.drawCircle({ x: cx - 0.5 * r, y: cy + 0.15 * r, size: 0.55 * r, color });
      page.drawCircle({ x: cx + 0.5 * r, y: cy + 0.15 * r, size: 0.55 * r, color });
      fillPolygon(page, [[cx - r, cy + 0.15 * r], [cx + r, cy + 0.15 * r], [cx, cy - r]], color);
      return;
  }
}

