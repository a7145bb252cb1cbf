import { type PDFDocument, type PDFImage, type PDFPage } from 'pdf-lib';
import { flashcardImageUrl, flashcardOutlineUrl } from '../../../catalogue/pictureCatalogue';
import { drawPageFrame, STANDARD_FRAME, standardPageLabel } from '../../../kit/frame';
import { saveSheet } from '../../../kit/fonts';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { embedPicture, sheetPictureBytes, type PictureEmbedder } from '../../../kit/pictures';
import { rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';
import { slugAddresses, startPictureSheet, themeFramePictures } from '../shared/sheet';
import { topicTableSlugs } from '../shared/topics';
import { readPatternParams } from './patternParams';
import { outlinePicture, shapeFromPicture, tintOutlineSvg } from './patternPictures';
import { buildPatternPage, patternLabels, patternPageCount, type PatternRow } from './patternRows';
import { patternTopics } from './patternTopics';

const AREA = { left: 50, width: 495, top: 674, height: 564 };
const ROW_GAP = 8;

export async function generatePatternPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[pattern-coloring] generate_pdf params=', rawParams);
  const params = readPatternParams(rawParams);
  const { doc, fonts, picture } = await startPictureSheet({
    preload: slugAddresses(topicTableSlugs(patternTopics)),
    warnEmbed: (slug, error) => console.warn(`[pattern-coloring] embed_png_failed slug=${slug}`, error),
  });
  const cells = cellPictures(doc, picture);
  const pageCount = patternPageCount(params);
  const label = patternLabels[params.patternType].label;
  for (let i = 0; i < pageCount; i++) {
    const page = buildPatternPage(params, i);
    const rowImages = await Promise.all(page.rows.map((row) => rowPictures(row, params.withAnswer, cells)));
    const frame = {
      theme: page.topic,
      decorate: params.decorate,
      title: fonts.hasCjk ? '找规律涂色' : 'Pattern Coloring',
      description: fonts.hasCjk ? `规律：${label}    按规律涂色` : `Pattern ${label}`,
      pageLabel: standardPageLabel(i + 1, pageCount, fonts.hasCjk),
      instruction: fonts.hasCjk
        ? params.withAnswer
          ? '答案版（完整规律已涂色）'
          : '看一看前面的规律，把后面的图案涂上对应的颜色！'
        : params.withAnswer
          ? 'Answer key'
          : 'Continue the pattern with colors.',
      pictures: await themeFramePictures(picture, page.topic, params.decorate),
    };
    drawPageFrame(doc, fonts, STANDARD_FRAME, frame, (pdfPage) => {
      page.rows.forEach((row, r) => drawRow(pdfPage, row, r, page.rows.length, rowImages[r], page.topic));
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

interface CellPictures {
  colour(slug: string): Promise<PDFImage | null>;
  tinted(slug: string, color: string): Promise<PDFImage | null>;
  outline(slug: string): Promise<PDFImage | null>;
}

/** Per document: each coloured picture once per slug and colour, each outline once per slug. */
function cellPictures(doc: PDFDocument, picture: PictureEmbedder): CellPictures {
  const memo = new Map<string, Promise<PDFImage | null>>();
  const once = (key: string, make: () => Promise<PDFImage | null>) => {
    let known = memo.get(key);
    if (!known) {
      known = make();
      memo.set(key, known);
    }
    return known;
  };
  const embed = async (bytes: Uint8Array | null, warning: string): Promise<PDFImage | null> => {
    if (!bytes) return null;
    try {
      return await embedPicture(doc, bytes);
    } catch (error) {
      console.warn(warning, error);
      return null;
    }
  };
  // A picture without a line drawing gets its shape from the colour picture, so its row still
  // shows the pattern's colours and cells a child can colour; the colour picture itself stands in
  // only when neither can be had.
  const fromPicture = async (slug: string, color: string | null): Promise<Uint8Array | null> => {
    const address = flashcardImageUrl(slug);
    const bytes = address ? await sheetPictureBytes(doc, address) : null;
    return bytes ? shapeFromPicture(bytes, color) : null;
  };
  return {
    colour: picture,
    tinted: (slug, color) =>
      once(`tint:${slug}:${color}`, async () => {
        const url = flashcardOutlineUrl(slug);
        const bytes = (url ? await tintOutlineSvg(url, color) : null) ?? (await fromPicture(slug, color));
        return (await embed(bytes, `[pattern-coloring] embed_tinted_failed slug=${slug} color=${color}`)) ?? picture(slug);
      }),
    outline: (slug) =>
      once(`outline:${slug}`, async () => {
        const url = flashcardOutlineUrl(slug);
        const bytes = (url ? await outlinePicture(url) : null) ?? (await fromPicture(slug, null));
        return (await embed(bytes, `[pattern-coloring] embed_outline_failed slug=${slug}`)) ?? picture(slug);
      }),
  };
}

function rowPictures(row: PatternRow, withAnswer: boolean, cells: CellPictures): Promise<Array<PDFImage | null>> {
  return Promise.all(
    row.slots.map((slot, j) => (j < row.filledCount || withAnswer ? cells.tinted(row.slug, row.colors[slot]) : cells.outline(row.slug))),
  );
}

function drawRow(page: PDFPage, row: PatternRow, r: number, rowCount: number, images: ReadonlyArray<PDFImage | null>, theme: PageTheme): void {
  const h = (AREA.height - ROW_GAP * (rowCount - 1)) / rowCount;
  const bottom = AREA.top - h - r * (h + ROW_GAP);
  page.drawRectangle({ x: AREA.left, y: bottom, width: AREA.width, height: h, borderColor: rgbOf(themeAccentColor(theme, 0.22)), borderWidth: 1 });
  const n = row.slots.length;
  const c = AREA.width / n;
  const d = Math.min(0.74 * c, 0.74 * h);
  images.forEach((image, j) => {
    if (image) page.drawImage(image, { x: AREA.left + j * c + (c - d) / 2, y: bottom + (h - d) / 2, width: d, height: d });
  });
  // The divider between the coloured cycles and the ones to colour, dashes of 4 with gaps of 4.
  const x = AREA.left + row.filledCount * c;
  const y0 = bottom + 4;
  const y1 = bottom + h - 4;
  for (let y = y0; y < y1; y += 8) {
    page.drawLine({ start: { x, y }, end: { x, y: Math.min(y1, y + 4) }, thickness: 0.7, color: rgbOf(themeAccentColor(theme, 0.3)) });
  }
}

