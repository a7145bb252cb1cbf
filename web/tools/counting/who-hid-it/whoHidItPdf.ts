import { rgb, type PDFImage, type PDFPage } from 'pdf-lib';
import type { SheetFonts } from '../../../kit/fonts';
import { STANDARD_FRAME, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { drawTextLine, textWidth } from '../../../kit/sheetText';
import { rgbOf, rgbOf255, themeAccentColor, themePageBackground } from '../../../kit/theme';
import { renderDrillSheet, say } from '../shared/drillDocument';
import type { Box } from '../shared/drillLayout';
import { whoHidItPage, whoHidItPageCount, type HiderPuzzle } from './whoHidItPage';
import { whoHidItParams } from './whoHidItParams';
import type { HiderTheme } from './whoHidItTables';

const WHO_HID_IT_FRAME: FrameLayout = { ...STANDARD_FRAME, titlePictureSize: 32, titleSize: 24, englishBrand: 'long' };
const INK = rgb(0.122, 0.161, 0.22);
const ANSWER_GREEN = rgb(0.18, 0.62, 0.36);
const CELL_WIDTH = 246.5;
const CELL_HEIGHT = 269;

/** Puzzle p's cell in the 2 × 2 grid, top row first. */
export function puzzleCell(p: number): Box {
  const left = 44 + (p % 2) * 260.5;
  const top = 682 - Math.floor(p / 2) * 283;
  return { x: left, y: top - CELL_HEIGHT, w: CELL_WIDTH, h: CELL_HEIGHT };
}

/** Centre of holder i's column and the figures' centre line in a cell. */
export function holderPlaces(cell: Box): { xs: number[]; line: number } {
  const width = (cell.w - 24) / 3;
  return { xs: [0, 1, 2].map((i) => cell.x + 12 + width * (i + 0.5)), line: cell.y + cell.h / 2 };
}

interface Square {
  x: number;
  y: number;
  width: number;
  height: number;
}

const HOLDER_SIDE = 60;
const ITEM_SIDE = 44;

/**
 * Where one animal and the thing it hides are drawn around column centre x and centre line L.
 * The thing peeks out over the animal's head: its top 24 of 44 points stand above the animal's
 * square, so a child can name it. The band behind the animal hides the rest of the thing where
 * the animal's picture is see-through, so the thing looks tucked behind, not laid over.
 */
export function hiderFigure(x: number, line: number): { item: Square; band: Square; holder: Square } {
  const holderTop = line + HOLDER_SIDE / 2;
  const itemBottom = holderTop - 20;
  return {
    item: { x: x - ITEM_SIDE / 2, y: itemBottom, width: ITEM_SIDE, height: ITEM_SIDE },
    band: { x: x - ITEM_SIDE / 2 - 2, y: itemBottom, width: ITEM_SIDE + 4, height: holderTop - itemBottom },
    holder: { x: x - HOLDER_SIDE / 2, y: line - HOLDER_SIDE / 2, width: HOLDER_SIDE, height: HOLDER_SIDE },
  };
}

interface PuzzleContext {
  page: PDFPage;
  fonts: SheetFonts;
  theme: HiderTheme;
  image: (slug: string) => PDFImage | null;
  decorate: boolean;
  withAnswer: boolean;
}

/** "谁藏了" + the thing + "？", centred on one line near the cell's top. */
function drawPuzzleHeader({ page, fonts, image }: PuzzleContext, cell: Box, target: string): void {
  const style = { font: fonts.text, size: 13, color: INK };
  const before = say({ zh: '谁藏了', en: 'Who hid' }, fonts);
  const after = say({ zh: '？', en: '?' }, fonts);
  const side = 22;
  const width = textWidth(before, style) + 6 + side + 6 + textWidth(after, style);
  const baseline = cell.y + cell.h - 22;
  let x = cell.x + (cell.w - width) / 2;
  x += drawTextLine(page, before, x, baseline, style) + 6;
  const picture = image(target);
  if (picture) page.drawImage(picture, { x, y: baseline - 0.3 * side, width: side, height: side });
  drawTextLine(page, after, x + side + 6, baseline, style);
}

function drawHiderPuzzle(context: PuzzleContext, cell: Box, puzzle: HiderPuzzle): void {
  const { page, theme, image, decorate, withAnswer } = context;
  if (decorate) {
    page.drawRectangle({ x: cell.x, y: cell.y, width: cell.w, height: cell.h, borderColor: rgbOf(themeAccentColor(theme, 0.3)), borderWidth: 1.6 });
  }
  drawPuzzleHeader(context, cell, puzzle.target);
  // The band hiding the thing's lower part takes the page colour even on a plain white page.
  const cover = rgbOf255(themePageBackground(theme));
  const { xs, line } = holderPlaces(cell);
  xs.forEach((x, i) => {
    const figure = hiderFigure(x, line);
    const item = image(puzzle.items[i]);
    if (item) {
      page.drawImage(item, figure.item);
      page.drawRectangle({ ...figure.band, color: cover });
    }
    const holder = image(puzzle.holders[i]);
    if (holder) page.drawImage(holder, figure.holder);
    page.drawCircle({ x, y: line - 62, size: 9, borderColor: rgbOf(themeAccentColor(theme, 0.35)), borderWidth: 1.4 });
    if (withAnswer && i === puzzle.hiderIdx) page.drawCircle({ x, y: line - 62, size: 7, color: ANSWER_GREEN });
  });
}

export async function generateWhoHidItPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[who-hid-it] generate_pdf params=', rawParams);
  const params = whoHidItParams.read(rawParams);
  const pages = Array.from({ length: whoHidItPageCount(params) }, (_, e) => whoHidItPage(params, e));
  return renderDrillSheet(
    {
      code: 'who-hid-it',
      layout: WHO_HID_IT_FRAME,
      params,
      pages,
      title: (page) => ({ zh: page.theme.title, en: 'Who Hid It?' }),
      description: () => ({ zh: '把藏起来的小东西找出来，圈出正确的小动物', en: 'Find the hidden item, circle the right animal' }),
      instruction: { zh: '在藏了小东西的小动物下方圆圈里打勾吧 ✓', en: 'Circle the animal that hid the item.' },
      answerInstruction: { zh: '答案版（正确小动物下方圆圈已涂实）', en: 'Answer key' },
      logPreloadCount: true,
      drawContent({ page, fonts, pictures, withAnswer, decorate }, model) {
        const image = (slug: string) => pictures.get(slug) ?? null;
        const context = { page, fonts, theme: model.theme, image, decorate, withAnswer };
        model.puzzles.forEach((puzzle, p) => drawHiderPuzzle(context, puzzleCell(p), puzzle));
      },
    },
    options,
  );
}
