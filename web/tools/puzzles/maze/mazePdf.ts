import { rgb, type PDFImage, type PDFPage } from 'pdf-lib';
import type { SheetFonts } from '../../../kit/fonts';
import { drawPageFrame, PAGE_WIDTH, STANDARD_FRAME, type FrameLayout } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { stampAllPages } from '../../../kit/personalization';
import { saveSheet } from '../../../kit/fonts';
import { drawCenteredLine, drawTextLine, textWidth } from '../../../kit/sheetText';
import { ANSWER_RED, type PageTheme, type Rgb255 } from '../../../kit/theme';
import { framePictures, openSheetDocument, themeSlugs } from '../common/sheetDocument';
import { strokePolylines, type Point } from '../common/strokes';
import { readMazeParams, type MazeParams } from './mazeParams';
import { mazeShapeName } from './mazeTables';
import { mazeThemes } from './mazeThemes';
import {
  buildPageMaze,
  chooseMazeAlgorithm,
  chooseMazeLayout,
  chooseMazeTopology,
  generateSquareMaze,
  soloSquareSeed,
  type HexMaze,
  type Maze,
  type PolarMaze,
  type SquareMaze,
} from './mazes';

const MAZE_FRAME: FrameLayout = { ...STANDARD_FRAME, englishBrand: 'long' };

/** The content band every page kind draws its mazes in. */
export const MAZE_BAND = { left: 60, bottom: 120, width: 475, height: 552 } as const;
const BOX_GAP = 16;
const LABEL_STRIP = 22;
const TITLE_INK = rgb(0.122, 0.161, 0.22);
const WALL_INK = rgb(0, 0, 0);

export type MultiKind = 'solo' | 'duo' | 'quad';

export interface Box {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** Boxes of a page with several mazes (or one hexagonal or circular maze), in slot order. */
export function multiMazeBoxes(kind: MultiKind): { box: Box; area: Box }[] {
  const columns = kind === 'quad' ? 2 : 1;
  const rows = kind === 'solo' ? 1 : 2;
  const strip = kind === 'solo' ? 0 : LABEL_STRIP;
  const boxWidth = (MAZE_BAND.width - (columns - 1) * BOX_GAP) / columns;
  const boxHeight = (MAZE_BAND.height - (rows - 1) * BOX_GAP) / rows;
  const top0 = MAZE_BAND.bottom + MAZE_BAND.height;
  return Array.from({ length: columns * rows }, (_, k) => {
    const left = MAZE_BAND.left + (k % columns) * (boxWidth + BOX_GAP);
    const top = top0 - Math.floor(k / columns) * (boxHeight + BOX_GAP);
    return {
      box: { x: left, y: top - boxHeight, w: boxWidth, h: boxHeight },
      area: { x: left, y: top - boxHeight, w: boxWidth, h: boxHeight - strip },
    };
  });
}

export type PageKind = { kind: 'square' } | { kind: MultiKind };

/** What page b holds: one big square maze, one hexagonal or circular maze, or two or four mazes. */
export function mazePageKind(params: MazeParams, page: number): PageKind {
  const layout = chooseMazeLayout(params, page);
  if (layout === 'duo' || layout === 'quad') return { kind: layout };
  return chooseMazeTopology(params, page) === 'square' ? { kind: 'square' } : { kind: 'solo' };
}

/** Every maze of page b, in slot order, with the area it is drawn in. */
export function mazesOfPage(params: MazeParams, page: number): { kind: PageKind['kind']; mazes: Maze[]; areas: Box[] } {
  const { kind } = mazePageKind(params, page);
  if (kind === 'square') {
    const maze = generateSquareMaze(soloSquareSeed(params, page), params, chooseMazeAlgorithm(params, page), MAZE_BAND.width, MAZE_BAND.height);
    return { kind, mazes: [maze], areas: [{ x: MAZE_BAND.left, y: MAZE_BAND.bottom, w: MAZE_BAND.width, h: MAZE_BAND.height }] };
  }
  const boxes = multiMazeBoxes(kind);
  const mazes = boxes.map(({ area }, slot) => buildPageMaze(params, page, slot, area.w, area.h));
  return { kind, mazes, areas: boxes.map((b) => b.area) };
}

export function mazePictureSlugs(): string[] {
  return themeSlugs(mazeThemes);
}

export async function generateMazePdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[maze] generate_pdf params=', rawParams);
  const params = readMazeParams(rawParams);
  const sheet = await openSheetDocument({ tag: 'maze' }, mazePictureSlugs());
  for (let b = 0; b < params.count; b++) {
    const { kind, mazes, areas } = mazesOfPage(params, b);
    if (kind === 'square') await drawSquareMazePage(sheet, params, b, mazes[0] as SquareMaze);
    else await drawMultiMazePage(sheet, params, b, kind, mazes, areas);
  }
  stampAllPages(sheet.doc.getPages(), options, sheet.fonts.text);
  return saveSheet(sheet.doc);
}

type Sheet = Awaited<ReturnType<typeof openSheetDocument>>;

function instructionOf(params: MazeParams, fonts: SheetFonts, kind: PageKind['kind']): string {
  if (params.withSolution) return fonts.hasCjk ? '答案版（红色为参考路径）' : 'Answer';
  if (kind === 'duo' || kind === 'quad') return fonts.hasCjk ? '一关接一关，把每个小伙伴都送回家！' : 'Help each friend find the way!';
  return fonts.hasCjk ? '从起点出发，找到通往终点的路吧！' : 'Start at green, finish at red.';
}

async function drawSquareMazePage(sheet: Sheet, params: MazeParams, b: number, maze: SquareMaze): Promise<void> {
  const { doc, fonts, picture } = sheet;
  const pictures = await framePictures(picture, maze.theme, params.decorate);
  const description = fonts.hasCjk
    ? `难度：${maze.difficultyLabel}    形状：${mazeShapeName(maze.shape)}`
    : `${params.difficulty}    ${maze.shape}`;
  const pageLabel = fonts.hasCjk ? `第 ${b + 1} / ${params.count} 关` : `Page ${b + 1} / ${params.count}`;
  const frame = {
    theme: maze.theme,
    decorate: params.decorate,
    title: fonts.hasCjk ? maze.theme.title : 'Maze',
    description,
    pageLabel,
    instruction: instructionOf(params, fonts, 'square'),
    pictures,
  };
  drawPageFrame(doc, fonts, MAZE_FRAME, frame, (page) => {
    const c = Math.min(MAZE_BAND.width / maze.w, MAZE_BAND.height / maze.h);
    const left = (PAGE_WIDTH - c * maze.w) / 2;
    const bottom = MAZE_BAND.bottom + (MAZE_BAND.height - c * maze.h) / 2;
    drawSquareMaze(page, maze, { left, bottom, c }, ONE_MAZE_STYLE, params.withSolution, pictures.start, pictures.end, fonts);
  });
}

async function drawMultiMazePage(sheet: Sheet, params: MazeParams, b: number, kind: MultiKind, mazes: Maze[], areas: Box[]): Promise<void> {
  const { doc, fonts, picture } = sheet;
  const theme = mazes[0].theme;
  const ends = await Promise.all(mazes.map(async (maze) => [await picture.decoration(maze.theme.start), await picture.decoration(maze.theme.end)] as const));
  const starts = ends.map(([start]) => start);
  const pictures = await framePictures(picture, theme, params.decorate);
  const corners =
    kind === 'quad'
      ? ([starts[0], starts[1], starts[2], starts[3]] as const)
      : kind === 'duo'
        ? ([starts[0], starts[1], starts[1], starts[0]] as const)
        : ([ends[0][0], ends[0][1], ends[0][1], ends[0][0]] as const);
  const n = mazes.length;
  const titles: Record<MultiKind, [string, string]> = {
    solo: [theme.title, 'Maze'],
    duo: ['双关迷宫挑战', '2 Mazes Challenge'],
    quad: ['四关迷宫挑战', '4 Mazes Challenge'],
  };
  let description: string;
  if (kind === 'solo') {
    const topology = mazes[0].topology === 'hex' ? ['六边形', 'hex'] : ['圆形', 'polar'];
    description = fonts.hasCjk ? `难度：${mazes[0].difficultyLabel}    形状：${topology[0]}` : `${params.difficulty}    ${topology[1]}`;
  } else {
    description = fonts.hasCjk ? `难度：${mazes[0].difficultyLabel}    共 ${n} 关` : `${params.difficulty}    ${n} mazes`;
  }
  const unit = kind === 'solo' ? '关' : '页';
  const frame = {
    theme,
    decorate: params.decorate,
    title: titles[kind][fonts.hasCjk ? 0 : 1],
    description,
    pageLabel: fonts.hasCjk ? `第 ${b + 1} / ${params.count} ${unit}` : `Page ${b + 1} / ${params.count}`,
    instruction: instructionOf(params, fonts, kind),
    pictures: { ...pictures, start: starts[0], end: kind === 'solo' ? ends[0][1] : starts[n - 1] },
    corners,
    subHeaderPictures: false,
  };
  // The English titles of these pages are set in the regular weight.
  const frameFonts = fonts.hasCjk ? fonts : { ...fonts, title: fonts.helvetica };
  drawPageFrame(doc, frameFonts, MAZE_FRAME, frame, (page) => {
    mazes.forEach((maze, k) => {
      const area = areas[k];
      if (kind !== 'solo') drawLabelStrip(page, fonts, maze.theme, area, ends[k][0], ends[k][1]);
      const [start, end] = ends[k];
      if (maze.topology === 'hex') drawHexMaze(page, maze, area, params.withSolution, start, end);
      else if (maze.topology === 'polar') drawPolarMaze(page, maze, area, params.withSolution, start, end);
      else {
        const c = Math.min(area.w / maze.w, area.h / maze.h);
        const left = area.x + (area.w - c * maze.w) / 2;
        const bottom = area.y + (area.h - c * maze.h) / 2;
        drawSquareMaze(page, maze, { left, bottom, c }, SMALL_MAZE_STYLE, params.withSolution, start, end, null);
      }
    });
  });
}

/** The maze's title between its two pictures above a small maze. */
function drawLabelStrip(page: PDFPage, fonts: SheetFonts, theme: PageTheme, area: Box, start: PDFImage | null, end: PDFImage | null): void {
  const style = { font: fonts.text, size: 11, color: TITLE_INK };
  const text = fonts.hasCjk ? theme.title : 'Maze';
  const w = textWidth(text, style);
  const pic = 14;
  const gap = 5;
  const boxTop = area.y + area.h + LABEL_STRIP;
  const x0 = area.x + (area.w - (w + 2 * (pic + gap))) / 2;
  const baseline = boxTop - 16;
  if (start) page.drawImage(start, { x: x0, y: baseline - 2, width: pic, height: pic });
  drawTextLine(page, text, x0 + pic + gap, baseline, style);
  if (end) page.drawImage(end, { x: x0 + pic + gap + w + gap, y: baseline - 2, width: pic, height: pic });
}

// --- drawing one maze ---------------------------------------------------------------------------

interface SquareStyle {
  cellBorder: number;
  solution: (c: number) => number;
  wall: (c: number) => number;
  picture: number;
}

const ONE_MAZE_STYLE: SquareStyle = {
  cellBorder: 1.2,
  solution: (c) => Math.max(2, 0.35 * c),
  wall: (c) => Math.max(1, 0.1 * c),
  picture: 0.85,
};

const SMALL_MAZE_STYLE: SquareStyle = {
  cellBorder: 1,
  solution: (c) => Math.max(1.4, 0.32 * c),
  wall: (c) => Math.max(0.7, 0.09 * c),
  picture: 0.78,
};

const fill = (c: Rgb255) => rgb(c[0] / 255, c[1] / 255, c[2] / 255);
const edge = (c: Rgb255) => rgb(Math.max(0, c[0] / 255 - 0.3), Math.max(0, c[1] / 255 - 0.3), Math.max(0, c[2] / 255 - 0.3));

/** Draws a square-grid maze: end cells, route (answer version), walls, pictures. */
export function drawSquareMaze(
  page: PDFPage,
  maze: SquareMaze,
  at: { left: number; bottom: number; c: number },
  style: SquareStyle,
  withSolution: boolean,
  start: PDFImage | null,
  end: PDFImage | null,
  fonts: SheetFonts | null,
): void {
  const { left, bottom, c } = at;
  const cellLeft = (x: number) => left + c * x;
  const cellTop = (y: number) => bottom + c * (maze.h - y);
  const centre = ([x, y]: readonly [number, number]): Point => [cellLeft(x) + c / 2, cellTop(y) - c / 2];
  for (const [cell, bg] of [
    [maze.start, maze.theme.startBg],
    [maze.end, maze.theme.endBg],
  ] as const) {
    page.drawRectangle({ x: cellLeft(cell[0]), y: cellTop(cell[1]) - c, width: c, height: c, color: fill(bg), borderColor: edge(bg), borderWidth: style.cellBorder });
  }
  if (withSolution && maze.path.length >= 2) strokePolylines(page, [maze.path.map(centre)], ANSWER_RED, style.solution(c));
  const walls: Point[][] = [];
  for (let y = 0; y < maze.h; y++) {
    for (let x = 0; x < maze.w; x++) {
      if (!maze.mask[y][x]) continue;
      const cell = maze.walls[y][x];
      const x0 = cellLeft(x);
      const x1 = x0 + c;
      const y0 = cellTop(y);
      const y1 = y0 - c;
      if (cell.N) walls.push([[x0, y0], [x1, y0]]);
      if (cell.W) walls.push([[x0, y0], [x0, y1]]);
      if (cell.E && (x === maze.w - 1 || !maze.mask[y][x + 1])) walls.push([[x1, y0], [x1, y1]]);
      if (cell.S && (y === maze.h - 1 || !maze.mask[y + 1][x])) walls.push([[x0, y1], [x1, y1]]);
    }
  }
  strokePolylines(page, walls, WALL_INK, style.wall(c));
  const side = style.picture * c;
  const marks: Array<[readonly [number, number], PDFImage | null, string, ReturnType<typeof rgb>]> = [
    [maze.start, start, '起', rgb(0.75, 0.12, 0.12)],
    [maze.end, end, '终', rgb(0.12, 0.43, 0.12)],
  ];
  for (const [cell, image, fallback, ink] of marks) {
    const [cx, cy] = centre(cell);
    if (image) page.drawImage(image, { x: cx - side / 2, y: cy - side / 2, width: side, height: side });
    else if (fonts?.hasCjk) {
      const size = 0.55 * c;
      drawCenteredLine(page, fallback, cx, cy - size / 3, { font: fonts.text, size, color: ink });
    }
  }
}

const HEX_SIDES = ['NE', 'E', 'SE', 'SW', 'W', 'NW'] as const;

/** Draws a hexagonal maze fitted into the box. */
export function drawHexMaze(page: PDFPage, maze: HexMaze, box: Box, withSolution: boolean, start: PDFImage | null, end: PDFImage | null): void {
  const R = maze.radius;
  const s = Math.min(box.w / (Math.sqrt(3) * (2 * R + 1)), box.h / (3 * R + 2));
  const boardW = Math.sqrt(3) * s * (2 * R + 1);
  const boardH = s * (3 * R + 2);
  const cx = box.x + (box.w - boardW) / 2 + Math.sqrt(3) * s * (R + 0.5);
  const cy = box.y + box.h - (box.h - boardH) / 2 - s * (1.5 * R + 1);
  const centre = (q: number, r: number): Point => [cx + Math.sqrt(3) * s * (q + r / 2), cy - 1.5 * s * r];
  const corner = (q: number, r: number, i: number): Point => {
    const [x, y] = centre(q, r);
    const angle = ((90 - 60 * i) * Math.PI) / 180;
    return [x + s * Math.cos(angle), y + s * Math.sin(angle)];
  };
  drawEndDisc(page, centre(maze.start.q, maze.start.r), 0.78 * s, maze.theme.startBg);
  drawEndDisc(page, centre(maze.end.q, maze.end.r), 0.78 * s, maze.theme.endBg);
  if (withSolution && maze.path.length >= 2) {
    strokePolylines(page, [maze.path.map((h) => centre(h.q, h.r))], ANSWER_RED, Math.max(1.4, 0.32 * s));
  }
  const walls: Point[][] = [];
  for (const hex of maze.hexes) {
    const cell = maze.cells.get(`${hex.q},${hex.r}`)!;
    HEX_SIDES.forEach((side, i) => {
      if (cell[side]) walls.push([corner(hex.q, hex.r, i), corner(hex.q, hex.r, (i + 1) % 6)]);
    });
  }
  strokePolylines(page, walls, WALL_INK, Math.max(0.7, 0.085 * s));
  drawCentredPicture(page, start, centre(maze.start.q, maze.start.r), 0.92 * s);
  drawCentredPicture(page, end, centre(maze.end.q, maze.end.r), 0.92 * s);
}

/** Draws a circular maze fitted into the box. */
export function drawPolarMaze(page: PDFPage, maze: PolarMaze, box: Box, withSolution: boolean, start: PDFImage | null, end: PDFImage | null): void {
  const rw = (Math.min(box.w, box.h) / 2 - 4) / maze.rings;
  const cx = box.x + box.w / 2;
  const cy = box.y + box.h / 2;
  const at = (rho: number, theta: number): Point => [cx + rho * Math.cos(theta), cy - rho * Math.sin(theta)];
  const edgeAngle = (p: number, k: number) => (p / k) * 2 * Math.PI - Math.PI / 2;
  const arc = (rho: number, from: number, to: number): Point[] => {
    const segments = Math.max(1, Math.ceil(Math.abs(((to - from) * 180) / Math.PI) / 4));
    return Array.from({ length: segments + 1 }, (_, i) => at(rho, from + ((to - from) * i) / segments));
  };
  const cellCentre = (ring: number, sector: number): Point => {
    const k = maze.ringCounts[ring];
    return at((ring + 0.5) * rw, (edgeAngle(sector, k) + edgeAngle(sector + 1, k)) / 2);
  };
  const cellSize = (ring: number) => Math.min(rw, (2 * Math.PI * (ring + 0.5) * rw) / maze.ringCounts[ring]);
  drawEndDisc(page, cellCentre(maze.start.ring, maze.start.sector), Math.max(4, 0.46 * cellSize(maze.start.ring)), maze.theme.startBg);
  drawEndDisc(page, cellCentre(maze.end.ring, maze.end.sector), Math.max(4, 0.46 * cellSize(maze.end.ring)), maze.theme.endBg);
  if (withSolution && maze.path.length >= 2) {
    strokePolylines(page, [maze.path.map((c) => cellCentre(c.ring, c.sector))], ANSWER_RED, Math.max(1.4, 0.28 * rw));
  }
  const walls: Point[][] = [];
  for (let ring = 0; ring < maze.rings; ring++) {
    const k = maze.ringCounts[ring];
    const outerCount = ring + 1 < maze.rings ? maze.ringCounts[ring + 1] : 0;
    for (let sector = 0; sector < k; sector++) {
      const cell = maze.cells.get(`${ring},${sector}`)!;
      const from = edgeAngle(sector, k);
      const to = edgeAngle(sector + 1, k);
      const mid = (from + to) / 2;
      if (ring !== 0 && cell.IN) walls.push(arc(ring * rw, from, to));
      const outer = (ring + 1) * rw;
      if (outerCount === 0) walls.push(arc(outer, from, to));
      else if (outerCount === k) {
        if (cell.OUT0) walls.push(arc(outer, from, to));
      } else {
        if (cell.OUT0) walls.push(arc(outer, from, mid));
        if (cell.OUT1) walls.push(arc(outer, mid, to));
      }
      if (cell.CW) walls.push([at(ring * rw, to), at(outer, to)]);
      if (cell.CCW) walls.push([at(ring * rw, from), at(outer, from)]);
    }
  }
  strokePolylines(page, walls, WALL_INK, Math.max(0.7, 0.075 * rw));
  drawCentredPicture(page, start, cellCentre(maze.start.ring, maze.start.sector), Math.max(8, 0.8 * cellSize(maze.start.ring)));
  drawCentredPicture(page, end, cellCentre(maze.end.ring, maze.end.sector), Math.max(8, 0.8 * cellSize(maze.end.ring)));
}

function drawEndDisc(page: PDFPage, [x, y]: Point, radius: number, bg: Rgb255): void {
  page.drawCircle({ x, y, size: radius, color: fill(bg), borderColor: edge(bg), borderWidth: 1 });
}

function drawCentredPicture(page: PDFPage, image: PDFImage | null, [x, y]: Point, side: number): void {
  if (image) page.drawImage(image, { x: x - side / 2, y: y - side / 2, width: side, height: side });
}

