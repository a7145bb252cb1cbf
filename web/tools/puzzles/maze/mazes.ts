import { effectiveSeed, seededRandom, type RandomStream } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { pick } from '../common/params';
import { carveMaze, findMazeEndpoints, pathFromParents, type Cell, type SquareWalls } from './carve';
import type { MazeParams } from './mazeParams';
import { shapeGridSize, shapeMask } from './mazeShapes';
import { mazeDifficulties, mazeShapeKeys, type MazeAlgorithm, type MazeLayout, type MazeTopology } from './mazeTables';
import { mazeThemes } from './mazeThemes';

// The mazes of a sheet, as plain data: grid, walls, ends and route. Each comes from its own seed
// (parameters, page and slot), so the answer version holds the very same mazes.

export type CarvedAlgorithm = Exclude<MazeAlgorithm, 'mixed'>;

export interface SquareMaze {
  topology: 'square';
  w: number;
  h: number;
  mask: boolean[][];
  walls: SquareWalls[][];
  start: Cell;
  end: Cell;
  path: Cell[];
  shape: string;
  theme: PageTheme;
  difficultyLabel: string;
}

export interface HexWalls {
  NE: boolean;
  E: boolean;
  SE: boolean;
  SW: boolean;
  W: boolean;
  NW: boolean;
}

export interface Hex {
  q: number;
  r: number;
}

export interface HexMaze {
  topology: 'hex';
  radius: number;
  hexes: Hex[];
  cells: Map<string, HexWalls>;
  start: Hex;
  end: Hex;
  path: Hex[];
  theme: PageTheme;
  difficultyLabel: string;
}

export interface PolarWalls {
  CW: boolean;
  CCW: boolean;
  IN: boolean;
  OUT0: boolean;
  OUT1: boolean;
}

export interface PolarCell {
  ring: number;
  sector: number;
}

export interface PolarMaze {
  topology: 'polar';
  rings: number;
  ringCounts: number[];
  cells: Map<string, PolarWalls>;
  start: PolarCell;
  end: PolarCell;
  path: PolarCell[];
  theme: PageTheme;
  difficultyLabel: string;
}

export type Maze = SquareMaze | HexMaze | PolarMaze;

const LAYOUT_PICKS: readonly MazeLayout[] = ['single', 'duo', 'quad'];
const TOPOLOGY_PICKS: readonly Exclude<MazeTopology, 'mixed'>[] = ['square', 'hex', 'polar'];
const ALGORITHM_PICKS: readonly CarvedAlgorithm[] = ['dfs', 'prim', 'wilson', 'kruskal'];

export function chooseMazeLayout(params: MazeParams, page: number): Exclude<MazeLayout, 'mixed'> {
  if (params.layout !== 'mixed') return params.layout;
  return pick(seededRandom(effectiveSeed(params.seed) * 1009 + page * 211 + 7), LAYOUT_PICKS) as Exclude<MazeLayout, 'mixed'>;
}

export function chooseMazeTopology(params: MazeParams, page: number, slot = 0): Exclude<MazeTopology, 'mixed'> {
  if (params.topology !== 'mixed') return params.topology;
  return pick(seededRandom(effectiveSeed(params.seed) * 3011 + page * 421 + slot * 53 + 17), TOPOLOGY_PICKS);
}

export function chooseMazeAlgorithm(params: MazeParams, page: number, slot = 0): CarvedAlgorithm {
  if (params.algorithm !== 'mixed') return params.algorithm;
  return pick(seededRandom(effectiveSeed(params.seed) * 2003 + page * 313 + slot * 47 + 11), ALGORITHM_PICKS);
}

export function mazeSeed(params: MazeParams, page: number, slot: number): number {
  return effectiveSeed(params.seed) * 7919 + page * 131 + (slot + 1) * 1013;
}

/** The seed of a page that holds one large square maze. */
export function soloSquareSeed(params: MazeParams, page: number): number {
  return effectiveSeed(params.seed) * 7919 + page * 131;
}

export function buildPageMaze(params: MazeParams, page: number, slot: number, areaWidth: number, areaHeight: number): Maze {
  const topology = chooseMazeTopology(params, page, slot);
  const seed = mazeSeed(params, page, slot);
  if (topology === 'hex') return hexMazeFromSeed(seed, params);
  if (topology === 'polar') return polarMazeFromSeed(seed, params);
  return generateSquareMaze(seed, params, chooseMazeAlgorithm(params, page, slot), areaWidth, areaHeight);
}

/** Shapes whose outlines need finer cells to stay readable. */
const FINE_SHAPES = new Set(['star', 'triangle', 'cross', 'arrow']);

/** Grid of a square maze that fills the area at the difficulty's cell size. */
export function squareGridSize(shape: string, cellTarget: number, areaWidth: number, areaHeight: number): { w: number; h: number } {
  if (shape === 'square') {
    return { w: Math.max(4, Math.floor(areaWidth / cellTarget)), h: Math.max(4, Math.floor(areaHeight / cellTarget)) };
  }
  const minimumCell = FINE_SHAPES.has(shape) ? cellTarget * 0.6 : cellTarget;
  const cellAt = (n: number) => {
    const size = shapeGridSize(shape, n);
    return Math.min(areaWidth / size.w, areaHeight / size.h);
  };
  let n = 1;
  while (cellAt(n + 1) >= minimumCell) n++;
  n = Math.max(3, n);
  if (shape === 'landscape' || shape === 'portrait') return shapeGridSize(shape, n);
  const c = cellAt(n);
  return { w: Math.max(4, Math.round(areaWidth / c)), h: Math.max(4, Math.round(areaHeight / c)) };
}

export function generateSquareMaze(
  seed: number,
  params: MazeParams,
  algorithm: string = 'dfs',
  areaWidth: number,
  areaHeight: number,
): SquareMaze {
  const random = seededRandom(seed);
  const shape = params.shape === 'random' ? pick(random, mazeShapeKeys) : params.shape;
  const theme = pick(random, mazeThemes);
  const difficulty = mazeDifficulties[params.difficulty];
  const { w, h } = squareGridSize(shape, difficulty.cellTarget, areaWidth, areaHeight);
  const mask = shapeMask(shape, w, h);
  const walls = carveMaze(algorithm, w, h, mask, random);
  const { start, end, parent } = findMazeEndpoints(walls, mask, w, h);
  const path = pathFromParents(parent, start, end, w);
  return { topology: 'square', w, h, mask, walls, start, end, path, shape, theme, difficultyLabel: difficulty.label };
}

// --- hexagonal boards ---------------------------------------------------------------------------

type HexSide = keyof HexWalls;
const HEX_STEPS: ReadonlyArray<{ side: HexSide; opposite: HexSide; dq: number; dr: number }> = [
  { side: 'E', opposite: 'W', dq: 1, dr: 0 },
  { side: 'NE', opposite: 'SW', dq: 1, dr: -1 },
  { side: 'NW', opposite: 'SE', dq: 0, dr: -1 },
  { side: 'W', opposite: 'E', dq: -1, dr: 0 },
  { side: 'SW', opposite: 'NE', dq: -1, dr: 1 },
  { side: 'SE', opposite: 'NW', dq: 0, dr: 1 },
];

const hexKey = (q: number, r: number) => `${q},${r}`;

/** A search through open walls on any board; the farthest cell is the first one reached at the greatest distance. */
function boardBfs<C>(from: C, key: (c: C) => string, openNeighbours: (c: C) => C[]): { farthest: C; parent: Map<string, C | null> } {
  const parent = new Map<string, C | null>([[key(from), null]]);
  const distance = new Map<string, number>([[key(from), 0]]);
  const queue = [from];
  let farthest = from;
  for (let head = 0; head < queue.length; head++) {
    const cell = queue[head];
    for (const next of openNeighbours(cell)) {
      const k = key(next);
      if (parent.has(k)) continue;
      parent.set(k, cell);
      distance.set(k, distance.get(key(cell))! + 1);
      if (distance.get(k)! > distance.get(key(farthest))!) farthest = next;
      queue.push(next);
    }
  }
  return { farthest, parent };
}

function boardPath<C>(end: C, key: (c: C) => string, parent: Map<string, C | null>): C[] {
  const out: C[] = [];
  let cell: C | null | undefined = end;
  while (cell !== null && cell !== undefined) {
    out.push(cell);
    cell = parent.get(key(cell));
  }
  return out.reverse();
}

export function generateHexMaze(radius: number, theme: PageTheme, label: string, random: RandomStream): HexMaze {
  const hexes: Hex[] = [];
  for (let q = -radius; q <= radius; q++) {
    for (let r = Math.max(-radius, -q - radius); r <= Math.min(radius, -q + radius); r++) hexes.push({ q, r });
  }
  const cells = new Map<string, HexWalls>();
  for (const hex of hexes) cells.set(hexKey(hex.q, hex.r), { NE: true, E: true, SE: true, SW: true, W: true, NW: true });
  const visited = new Set<string>([hexKey(hexes[0].q, hexes[0].r)]);
  const stack: Hex[] = [hexes[0]];
  while (stack.length > 0) {
    const top = stack[stack.length - 1];
    const candidates = HEX_STEPS.map((step) => ({ step, q: top.q + step.dq, r: top.r + step.dr })).filter(
      (n) => cells.has(hexKey(n.q, n.r)) && !visited.has(hexKey(n.q, n.r)),
    );
    if (candidates.length === 0) {
      stack.pop();
      continue;
    }
    const next = candidates[Math.floor(random() * candidates.length)];
    cells.get(hexKey(top.q, top.r))![next.step.side] = false;
    cells.get(hexKey(next.q, next.r))![next.step.opposite] = false;
    visited.add(hexKey(next.q, next.r));
    stack.push({ q: next.q, r: next.r });
  }
  const key = (h: Hex) => hexKey(h.q, h.r);
  const open = (h: Hex) =>
    HEX_STEPS.filter((step) => !cells.get(key(h))![step.side]).map((step) => ({ q: h.q + step.dq, r: h.r + step.dr }));
  const a = boardBfs(hexes[0], key, open).farthest;
  const b = boardBfs(a, key, open).farthest;
  const start = a.r < b.r || (a.r === b.r && a.q <= b.q) ? a : b;
  const end = start === a ? b : a;
  const { parent } = boardBfs(start, key, open);
  return { topology: 'hex', radius, hexes, cells, start, end, path: boardPath(end, key, parent), theme, difficultyLabel: label };
}

export function hexMazeFromSeed(seed: number, params: MazeParams): HexMaze {
  const random = seededRandom(seed);
  const theme = pick(random, mazeThemes);
  const difficulty = mazeDifficulties[params.difficulty];
  return generateHexMaze(difficulty.hexRadius, theme, difficulty.label, random);
}

// --- circular boards ----------------------------------------------------------------------------

type PolarSide = keyof PolarWalls;
const polarKey = (c: PolarCell) => `${c.ring},${c.sector}`;

/** Sectors per ring: six in the middle, twelve in every ring around it. */
export function polarRingCounts(rings: number): number[] {
  return Array.from({ length: rings }, (_, ring) => (ring === 0 ? 6 : 12));
}

interface PolarLink {
  cell: PolarCell;
  side: PolarSide;
  opposite: PolarSide;
}

/** Neighbours in the order clockwise, counter-clockwise, inward, outward. */
export function polarNeighbours(cell: PolarCell, ringCounts: readonly number[]): PolarLink[] {
  const { ring, sector } = cell;
  const count = ringCounts[ring];
  const out: PolarLink[] = [
    { cell: { ring, sector: (sector + 1) % count }, side: 'CW', opposite: 'CCW' },
    { cell: { ring, sector: (sector - 1 + count) % count }, side: 'CCW', opposite: 'CW' },
  ];
  if (ring > 0) {
    const ratio = count / ringCounts[ring - 1];
    out.push({ cell: { ring: ring - 1, sector: Math.floor(sector / ratio) }, side: 'IN', opposite: sector % ratio === 0 ? 'OUT0' : 'OUT1' });
  }
  if (ring + 1 < ringCounts.length) {
    const ratio = ringCounts[ring + 1] / count;
    for (let k = 0; k < ratio; k++) {
      out.push({ cell: { ring: ring + 1, sector: sector * ratio + k }, side: k === 0 ? 'OUT0' : 'OUT1', opposite: 'IN' });
    }
  }
  return out;
}

/** The cell of ring `rim` reached last by a breadth-first search from `from` (first among equals). */
function farthestOnRim(from: PolarCell, rim: number, open: (c: PolarCell) => PolarCell[]): PolarCell {
  const { order } = boardOrder(from, open);
  const onRim = order.filter((cell) => cell.ring === rim);
  return onRim[onRim.length - 1] ?? from;
}

/** Every cell reachable from `from`, nearest first, in breadth-first order. */
function boardOrder(from: PolarCell, open: (c: PolarCell) => PolarCell[]): { order: PolarCell[] } {
  const seen = new Set<string>([polarKey(from)]);
  const order = [from];
  for (let head = 0; head < order.length; head++) {
    for (const next of open(order[head])) {
      if (seen.has(polarKey(next))) continue;
      seen.add(polarKey(next));
      order.push(next);
    }
  }
  return { order };
}

export function generatePolarMaze(rings: number, theme: PageTheme, label: string, random: RandomStream): PolarMaze {
  const ringCounts = polarRingCounts(rings);
  const cells = new Map<string, PolarWalls>();
  for (let ring = 0; ring < rings; ring++) {
    for (let sector = 0; sector < ringCounts[ring]; sector++) {
      cells.set(polarKey({ ring, sector }), { CW: true, CCW: true, IN: true, OUT0: true, OUT1: true });
    }
  }
  const origin: PolarCell = { ring: 0, sector: 0 };
  const visited = new Set<string>([polarKey(origin)]);
  const stack: PolarCell[] = [origin];
  while (stack.length > 0) {
    const top = stack[stack.length - 1];
    const candidates = polarNeighbours(top, ringCounts).filter((link) => !visited.has(polarKey(link.cell)));
    if (candidates.length === 0) {
      stack.pop();
      continue;
    }
    const link = candidates[Math.floor(random() * candidates.length)];
    cells.get(polarKey(top))![link.side] = false;
    cells.get(polarKey(link.cell))![link.opposite] = false;
    visited.add(polarKey(link.cell));
    stack.push(link.cell);
  }
  const open = (c: PolarCell) =>
    polarNeighbours(c, ringCounts)
      .filter((link) => !cells.get(polarKey(c))![link.side])
      .map((link) => link.cell);
  let a = boardBfs(origin, polarKey, open).farthest;
  let b = boardBfs(a, polarKey, open).farthest;
  if (a.ring < b.ring) [a, b] = [b, a];
  // Two ends crowded in the middle (both in the two inner rings, or side by side) put their
  // pictures on top of each other and leave no way to follow: the start goes to the rim instead,
  // to the rim cell farthest along the maze from the end.
  const touching = polarNeighbours(a, ringCounts).some((link) => polarKey(link.cell) === polarKey(b));
  if (rings > 2 && (a.ring <= 1 || touching)) a = farthestOnRim(b, rings - 1, open);
  const { parent } = boardBfs(a, polarKey, open);
  return { topology: 'polar', rings, ringCounts, cells, start: a, end: b, path: boardPath(b, polarKey, parent), theme, difficultyLabel: label };
}

export function polarMazeFromSeed(seed: number, params: MazeParams): PolarMaze {
  const random = seededRandom(seed);
  const theme = pick(random, mazeThemes);
  const difficulty = mazeDifficulties[params.difficulty];
  return generatePolarMaze(difficulty.rings, theme, difficulty.label, random);
}
