import { rgb, type PDFDocument, type PDFFont, type PDFImage, type PDFPage } from 'pdf-lib';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { saveSheet, type SheetFonts } from '../../../kit/fonts';
import { drawPageFrame, PAGE_WIDTH, standardPageLabel, STANDARD_FRAME, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { markIncompleteSheet } from '../../../kit/incompleteSheets';
import { embedPicture, sheetPictureBytes } from '../../../kit/pictures';
import { stampAllPages } from '../../../kit/personalization';
import { drawCenteredLine } from '../../../kit/sheetText';
import { rgbOf, themeAccentColor } from '../../../kit/theme';
import { framePictures, openSheetDocument, themeSlugs } from '../common/sheetDocument';
import { cutPuzzleHolesOnce, isPng, type CutPicture } from './cutPieces';
import { findPiecePages, findPiecePageSeed, shuffledOrder, type FindPiecePage } from './findPiecePages';
import { readFindPieceParams } from './findPieceParams';
import { findPieceLevels, type FindPieceLevel } from './findPieceTables';
import { pieceRow, rowMetrics, type PieceSlot } from './holes';

const FIND_PIECE_FRAME: FrameLayout = { ...STANDARD_FRAME, englishBrand: 'long' };

const NUMBER_PINK = rgb(0.84, 0.41, 0.54);
const FAILURE_RED = rgb(0.6, 0.2, 0.2);
const EMPTY_SLOT_GREY = rgb(0.7, 0.7, 0.7);

/** The square the picture is fitted into, keeping its proportions. */
const AREA = { x: 117.5, y: 312, side: 360 } as const;
const TASK_Y = 290;
const ROW_TOP = 260;

export async function generateFindPiecePdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[find-piece] generate_pdf params=', rawParams);
  const params = readFindPieceParams(rawParams);
  const level = findPieceLevels[params.difficulty];
  const pages = findPiecePages(params);
  const slugs = [...pages.map((page) => page.slug), ...themeSlugs(pages.map((page) => page.theme))];
  const { doc, fonts, picture } = await openSheetDocument({ tag: 'find-piece', embedFailed: 'embed_emoji_failed slug' }, slugs);
  let complete = true;
  for (let p = 0; p < pages.length; p++) {
    const item = pages[p];
    const puzzle = await preparePuzzle(doc, item, level, findPiecePageSeed(params.seed, p));
    if (!puzzle) complete = false;
    else if (puzzle.pieces.some((piece) => piece === null)) complete = false;
    // A plain picture may hold fewer pieces than the level asks for: the page counts what it shows.
    const holeCount = puzzle ? puzzle.cut.holes.length : level.holes;
    const frame = {
      theme: item.theme,
      decorate: params.decorate,
      title: fonts.hasCjk ? '找 碎 片' : 'Find Pieces',
      description: fonts.hasCjk ? `${item.zh}    ·    ${level.label}（${holeCount} 块）` : `${params.difficulty} (${holeCount})`,
      pageLabel: standardPageLabel(p + 1, pages.length, fonts.hasCjk),
      instruction: !puzzle ? '' : footerText(params.withSolution, fonts.hasCjk),
      pictures: await framePictures(picture, item.theme, params.decorate),
    };
    drawPageFrame(doc, fonts, FIND_PIECE_FRAME, frame, (page) => {
      if (puzzle) drawPuzzle(page, fonts, item, puzzle, params.withSolution);
      else drawFailure(page, fonts);
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  const bytes = await saveSheet(doc);
  return complete ? bytes : markIncompleteSheet(bytes);
}

function footerText(withSolution: boolean, hasCjk: boolean): string {
  if (withSolution) return hasCjk ? '答案版（圆圈内已填入对应碎片编号）' : 'Answer key';
  return hasCjk ? '看碎片编号 · 写到圆圈里' : 'Match piece numbers';
}

interface Puzzle {
  cut: CutPicture;
  main: PDFImage;
  /** Per hole its embedded piece, null where embedding failed. */
  pieces: Array<PDFImage | null>;
  slots: PieceSlot[];
  holeNumbers: number[];
}

/**
 * The page's picture cut into its puzzle, or null when the picture cannot be had (not fetched,
 * not a PNG, or its punched copy not embedded): a puzzle without its picture has nothing to fill in.
 */
async function preparePuzzle(doc: PDFDocument, item: FindPiecePage, level: FindPieceLevel, holeSeed: number): Promise<Puzzle | null> {
  const address = flashcardImageUrl(item.slug);
  const bytes = address ? await sheetPictureBytes(doc, address) : null;
  if (!bytes || !isPng(bytes)) {
    console.warn(`[find-piece] picture_missing slug=${item.slug}`);
    return null;
  }
  const cut = await cutPuzzleHolesOnce(bytes, level.holes, level.radiusFactor, holeSeed);
  let main: PDFImage;
  try {
    main = await embedPicture(doc, cut.main);
  } catch (error) {
    console.warn(`[find-piece] embed_main_failed slug=${item.slug}`, error);
    return null;
  }
  const pieces = await Promise.all(
    cut.pieces.map(async (piece) => {
      try {
        return await embedPicture(doc, piece);
      } catch (error) {
        console.warn(`[find-piece] embed_piece_failed slug=${item.slug}`, error);
        return null;
      }
    }),
  );
  const { slots, holeNumbers } = pieceRow(shuffledOrder(cut.holes.length, holeSeed * 41 + 7));
  return { cut, main, pieces, slots, holeNumbers };
}

function drawFailure(page: PDFPage, fonts: SheetFonts): void {
  const text = fonts.hasCjk ? '（图片加载失败）' : '(image load failed)';
  page.drawText(text, { x: 217.5, y: 421, size: 14, font: fonts.text, color: FAILURE_RED });
}

/** The picture fitted into the square area, centred: where it lands and its scale from image pixels. */
export function pictureBox(width: number, height: number): { x: number; y: number; width: number; height: number; scale: number } {
  const aspect = width / height;
  const drawnWidth = aspect > 1 ? AREA.side : AREA.side * aspect;
  const drawnHeight = aspect > 1 ? AREA.side / aspect : AREA.side;
  return {
    x: AREA.x + (AREA.side - drawnWidth) / 2,
    y: AREA.y + (AREA.side - drawnHeight) / 2,
    width: drawnWidth,
    height: drawnHeight,
    scale: drawnWidth / width,
  };
}

function drawPuzzle(page: PDFPage, fonts: SheetFonts, item: FindPiecePage, puzzle: Puzzle, withSolution: boolean): void {
  const { cut, main, pieces, slots, holeNumbers } = puzzle;
  const box = pictureBox(cut.width, cut.height);
  page.drawImage(main, { x: box.x, y: box.y, width: box.width, height: box.height });
  const numberFont: PDFFont = fonts.cjk ?? fonts.helveticaBold;
  if (withSolution) {
    cut.holes.forEach((hole, i) => {
      const size = Math.min(24, 0.55 * hole.r * box.scale);
      const cx = box.x + hole.x * box.scale;
      const cy = box.y + box.height - hole.y * box.scale;
      drawCentredNumber(page, String(holeNumbers[i]), cx, cy - size / 3, size, numberFont);
    });
  }
  drawCenteredLine(page, fonts.hasCjk ? '看下方碎片的数字，把它写到原图对应的圆圈里' : "Write each piece's number into the matching circle", PAGE_WIDTH / 2, TASK_Y, {
    font: fonts.text,
    size: 12,
    color: rgbOf(themeAccentColor(item.theme, 0.36)),
  });
  if (slots.length === 0) return;
  const radius = cut.holes[0].r;
  const { side, gap, width } = rowMetrics(slots.length, 2 * radius * box.scale);
  const left = (PAGE_WIDTH - width) / 2;
  const labelSize = Math.max(11, Math.min(16, 0.28 * side));
  slots.forEach((slot, place) => {
    const x = left + place * (side + gap);
    const piece = pieces[slot.hole];
    if (piece) page.drawImage(piece, { x, y: ROW_TOP - side, width: side, height: side });
    // A piece that could not be drawn keeps its place and number: the other numbers still match their holes.
    else page.drawCircle({ x: x + side / 2, y: ROW_TOP - side / 2, size: side / 2 - 1, borderColor: EMPTY_SLOT_GREY, borderWidth: 1, borderDashArray: [3, 3] });
    drawCentredNumber(page, String(slot.number), x + side / 2, ROW_TOP - side - (labelSize + 2), labelSize, numberFont);
  });
}

function drawCentredNumber(page: PDFPage, text: string, cx: number, baseline: number, size: number, font: PDFFont): void {
  page.drawText(text, { x: cx - font.widthOfTextAtSize(text, size) / 2, y: baseline, size, font, color: NUMBER_PINK });
}
