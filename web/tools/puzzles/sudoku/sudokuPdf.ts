import { LineCapStyle, rgb, type PDFPage } from 'pdf-lib';
import { saveSheet, type SheetFonts } from '../../../kit/fonts';
import { drawPageFrame, STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { drawCenteredLine } from '../../../kit/sheetText';
import { ANSWER_RED } from '../../../kit/theme';
import { framePictures, openSheetDocument, themeSlugs } from '../common/sheetDocument';
import { makeSudoku, type SudokuRecord } from './sudokuGrid';
import { readSudokuParams, sudokuPageCount } from './sudokuParams';
import { sudokuBoxShape, sudokuThemes } from './sudokuTables';

export interface Box {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** The grid area of a page: from 130 up to 175 below the top edge. */
export const SUDOKU_AREA = { left: 50, bottom: 130, width: 495, height: 537 } as const;
const GAP = 12;
const GREY = rgb(0.43, 0.43, 0.43);
const THIN = rgb(0.55, 0.55, 0.6);
const INK = rgb(0.122, 0.161, 0.22);
const BLANK_FILL = rgb(1, 0.97, 0.85);

/** Boxes of the puzzles on a page, in the order top-left, top-right, bottom-left, bottom-right. */
export function sudokuBoxes(perPage: number, area: { left: number; bottom: number; width: number; height: number }): Box[] {
  const { left, bottom, width, height } = area;
  if (perPage === 2) {
    const h = (height - GAP) / 2;
    return [
      { x: left, y: bottom + h + GAP, w: width, h },
      { x: left, y: bottom, w: width, h },
    ];
  }
  if (perPage === 4) {
    const w = (width - GAP) / 2;
    const h = (height - GAP) / 2;
    return [
      { x: left, y: bottom + h + GAP, w, h },
      { x: left + w + GAP, y: bottom + h + GAP, w, h },
      { x: left, y: bottom, w, h },
      { x: left + w + GAP, y: bottom, w, h },
    ];
  }
  return [{ x: left, y: bottom, w: width, h: height }];
}

export async function generateSudokuPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[sudoku] generate_pdf params=', rawParams);
  const params = readSudokuParams(rawParams);
  const { doc, fonts, picture } = await openSheetDocument({ tag: 'sudoku' }, themeSlugs(sudokuThemes));
  const pages = sudokuPageCount(params);
  const boxes = sudokuBoxes(params.perPage, SUDOKU_AREA);
  for (let k = 0; k < pages; k++) {
    const first = k * params.perPage;
    const n = Math.min(params.perPage, params.count - first);
    const records = Array.from({ length: n }, (_, i) => makeSudoku(params, first + i));
    const { theme, size, difficultyLabel } = records[0];
    const range = n === 1 ? `${first + 1}` : `${first + 1}-${first + n}`;
    const frame = {
      theme,
      decorate: params.decorate,
      title: fonts.hasCjk ? '儿童数独' : 'Kids Sudoku',
      description: fonts.hasCjk
        ? `规格：${size}×${size}    难度：${difficultyLabel}    主题：${theme.title}`
        : `${size}x${size}    ${params.difficulty}`,
      pageLabel: fonts.hasCjk ? `第 ${range} / 共 ${params.count} 题` : `Page ${k + 1} / ${pages}`,
      instruction: params.withAnswer
        ? fonts.hasCjk
          ? '答案版（红色为待填数字）'
          : 'Answer'
        : fonts.hasCjk
          ? `每行 / 每列 / 每个粗框区都要包含 1～${size}`
          : `Fill 1..${size}`,
      pictures: await framePictures(picture, theme, params.decorate),
    };
    drawPageFrame(doc, fonts, STANDARD_FRAME, frame, (page) => {
      records.forEach((record, i) => drawSudokuGrid(page, fonts, record, params.withAnswer, boxes[i], params.perPage > 1, first + i));
      if (fonts.hasCjk && !params.withAnswer && params.perPage === 1) {
        drawCenteredLine(page, `可填数字： 1 ～ ${size}`, 297.5, SUDOKU_AREA.bottom - 18, { font: fonts.text, size: 11, color: GREY });
      }
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

export function drawSudokuGrid(page: PDFPage, fonts: SheetFonts, record: SudokuRecord, withAnswer: boolean, box: Box, numbered: boolean, index: number): void {
  const n = record.size;
  const { bandH, stackW } = sudokuBoxShape[n];
  const shown = withAnswer ? record.solution : record.puzzle;
  const strip = numbered ? 14 : 0;
  const c = Math.min(box.w / n, (box.h - strip) / n);
  const left = box.x + (box.w - n * c) / 2;
  const bottom = box.y + (box.h - strip - n * c) / 2;
  const top = bottom + n * c;
  if (numbered) {
    drawCenteredLine(page, fonts.hasCjk ? `第 ${index + 1} 题` : `#${index + 1}`, box.x + box.w / 2, top + 4, { font: fonts.text, size: 9, color: GREY });
  }
  for (let r = 0; r < n; r++) {
    for (let col = 0; col < n; col++) {
      const blank = record.puzzle[r][col] === 0;
      const color = withAnswer && blank ? BLANK_FILL : rgb(1, 1, 1);
      page.drawRectangle({ x: left + col * c, y: top - (r + 1) * c, width: c, height: c, color });
    }
  }
  for (let i = 0; i <= n; i++) {
    page.drawLine({ start: { x: left, y: top - i * c }, end: { x: left + n * c, y: top - i * c }, thickness: 0.5, color: THIN });
    page.drawLine({ start: { x: left + i * c, y: bottom }, end: { x: left + i * c, y: top }, thickness: 0.5, color: THIN });
  }
  const thick = numbered ? 1.5 : 2;
  for (let i = 0; i <= n; i++) {
    if (i % bandH === 0) {
      page.drawLine({ start: { x: left, y: top - i * c }, end: { x: left + n * c, y: top - i * c }, thickness: thick, color: INK, lineCap: LineCapStyle.Round });
    }
    if (i % stackW === 0) {
      page.drawLine({ start: { x: left + i * c, y: bottom }, end: { x: left + i * c, y: top }, thickness: thick, color: INK, lineCap: LineCapStyle.Round });
    }
  }
  const size = 0.55 * c;
  const font = fonts.cjk ?? fonts.helveticaBold;
  for (let r = 0; r < n; r++) {
    for (let col = 0; col < n; col++) {
      const digit = shown[r][col];
      if (digit === 0) continue;
      const text = String(digit);
      const width = font.widthOfTextAtSize(text, size);
      const color = withAnswer && record.puzzle[r][col] === 0 ? ANSWER_RED : INK;
      page.drawText(text, { x: left + col * c + (c - width) / 2, y: top - (r + 0.5) * c - 0.36 * size, size, font, color });
    }
  }
}
