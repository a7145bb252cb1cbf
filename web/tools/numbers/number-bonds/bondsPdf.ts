import { LineCapStyle, PDFDocument, rgb, type PDFFont, type PDFImage, type PDFPage } from 'pdf-lib';
import { embedSheetFonts, loadCjkFont, saveSheet } from '../../../kit/fonts';
import { drawPageFrame, STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { createPictureEmbedder, preloadImages } from '../../../kit/pictures';
import { ANSWER_RED, rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';
import { framePictures, pictureUrls, sheetSlugs } from '../sheetParts';
import { bondModeTexts, numberBondsLayout, type NumberBond } from './bonds';
import { bondsPageCount, readBondsParams, type BondMode } from './bondsParams';

const NUMBER_INK = rgb(0.122, 0.161, 0.22);
const AREA = { left: 50, right: 545, bottom: 110, top: 674 } as const;
const COLUMN_GAP = 16;
const ROW_GAP = 18;

export async function generateNumberBondsPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[number-bonds] generate_pdf params=', rawParams);
  const params = readBondsParams(rawParams);
  const cjkBytes = await loadCjkFont();
  const pageCount = bondsPageCount(params);
  const layouts = Array.from({ length: pageCount }, (_, p) => numberBondsLayout(params, p));
  // The pictures these pages draw, not every topic's: the same sheet, a fraction of the requests.
  await preloadImages(pictureUrls(sheetSlugs(layouts.map(({ theme, items }) => ({ theme, slugs: items.map((bond) => bond.slug) })))));

  const doc = await PDFDocument.create();
  const fonts = await embedSheetFonts(doc, cjkBytes);
  const picture = createPictureEmbedder(doc, (slug, error) => console.warn(`[number-bonds] embed_png_failed slug=${slug}`, error));
  const rangeLabel = params.range === 10 ? '10 以内' : '11–20';
  const instruction = !fonts.hasCjk
    ? params.withAnswer
      ? 'Answer key'
      : 'Fill in the bonds.'
    : params.withAnswer
      ? '答案版（红字为正确答案）'
      : params.mode === 'pictorial'
        ? '数一数，把数字填到空格里吧！'
        : params.range === 20
          ? '拆一拆，凑成 10 的好朋友藏在哪里？'
          : '想一想，缺的那个数是几？';

  for (let p = 0; p < pageCount; p++) {
    const { items, theme } = layouts[p];
    const images = await Promise.all(items.map((bond) => (bond.slug ? picture(bond.slug) : null)));
    drawPageFrame(
      doc,
      fonts,
      STANDARD_FRAME,
      {
        theme,
        decorate: params.decorate,
        title: fonts.hasCjk ? '数的分解与组合' : 'Number Bonds',
        description: fonts.hasCjk ? `${rangeLabel} · ${bondModeTexts[params.mode]}` : 'Number bonds',
        pageLabel: fonts.hasCjk ? `第 ${p + 1} / ${pageCount} 页` : `Page ${p + 1} / ${pageCount}`,
        instruction,
        pictures: await framePictures(picture, theme, params.decorate),
      },
      (page) => {
        const rows = items.length / 2;
        const width = (AREA.right - AREA.left - COLUMN_GAP) / 2;
        const height = (AREA.top - AREA.bottom - ROW_GAP * (rows - 1)) / rows;
        items.forEach((bond, k) => {
          const x = AREA.left + (k % 2) * (width + COLUMN_GAP);
          const y = AREA.top - (Math.floor(k / 2) + 1) * height - Math.floor(k / 2) * ROW_GAP;
          drawNumberBond(page, x, y, width, height, bond, fonts.helveticaBold, theme, images[k], params.withAnswer, params.mode);
        });
      },
    );
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

/** One bond in its rectangle: the pictures of the two parts above, the whole joined to its two parts. */
export function drawNumberBond(
  page: PDFPage,
  x: number,
  y: number,
  w: number,
  h: number,
  bond: NumberBond,
  bold: PDFFont,
  theme: PageTheme,
  picture: PDFImage | null,
  withAnswer: boolean,
  mode: BondMode,
): void {
  const accent = rgbOf(themeAccentColor(theme, 0.28));
  const rowHeight = mode === 'pictorial' ? (h <= 220 ? 26 : 36) : 0;
  const diagram = mode === 'pictorial' ? h - rowHeight - 6 : h;
  if (mode === 'pictorial' && picture) {
    const gap = Math.max(16, 0.55 * rowHeight);
    const icon = Math.max(14, Math.min(rowHeight, (w - 16 - gap) / bond.total));
    const rowWidth = bond.total * icon + gap;
    let pen = x + (w - rowWidth) / 2;
    const bottom = y + diagram + 6;
    for (let i = 0; i < bond.partLeft; i++, pen += icon) page.drawImage(picture, { x: pen, y: bottom, width: icon, height: icon });
    pen += gap;
    for (let i = 0; i < bond.partRight; i++, pen += icon) page.drawImage(picture, { x: pen, y: bottom, width: icon, height: icon });
  }

  const cx = x + w / 2;
  const top = { width: Math.min(64, 0.3 * w), height: Math.min(42, 0.34 * diagram) };
  const topBox = { x: cx - top.width / 2, y: y + diagram - 4 - top.height, ...top };
  const partWidth = Math.min(58, 0.26 * w);
  const partHeight = Math.min(40, 0.32 * diagram);
  const offset = Math.min(0.22 * w, 56);
  const leftBox = { x: cx - offset - partWidth / 2, y: y + 4, width: partWidth, height: partHeight };
  const rightBox = { x: cx + offset - partWidth / 2, y: y + 4, width: partWidth, height: partHeight };
  for (const box of [leftBox, rightBox]) {
    page.drawLine({
      start: { x: cx, y: topBox.y },
      end: { x: box.x + box.width / 2, y: box.y + box.height },
      thickness: 1.2,
      color: accent,
      lineCap: LineCapStyle.Round,
    });
  }
  for (const box of [topBox, leftBox, rightBox]) page.drawRectangle({ ...box, color: rgb(1, 1, 1), borderColor: accent, borderWidth: 1.4 });

  const number = (value: number, shown: boolean, box: typeof topBox, size: number) => {
    if (!shown && !withAnswer) return;
    const text = String(value);
    const width = bold.widthOfTextAtSize(text, size);
    page.drawText(text, {
      x: box.x + (box.width - width) / 2,
      y: box.y + (box.height - 0.72 * size) / 2,
      size,
      font: bold,
      color: shown ? NUMBER_INK : ANSWER_RED,
    });
  };
  number(bond.total, bond.shown.top, topBox, Math.min(24, 0.62 * topBox.height));
  number(bond.partLeft, bond.shown.left, leftBox, Math.min(22, 0.62 * partHeight));
  number(bond.partRight, bond.shown.right, rightBox, Math.min(22, 0.62 * partHeight));
}
