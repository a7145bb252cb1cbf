import { shuffleList, type RandomStream } from '../../../kit/random';

// Carving a square-grid maze inside a mask, and finding its two ends. Every draw comes from the
// one stream handed in, in a fixed order, so a seed always gives the same maze.

export interface SquareWalls {
  N: boolean;
  E: boolean;
  S: boolean;
  W: boolean;
}

export type Side = keyof SquareWalls;
export type Cell = readonly [column: number, row: number];

/** Neighbour order of every search and carve: N, E, S, W. */
const STEPS: ReadonlyArray<{ side: Side; opposite: Side; dx: number; dy: number }> = [
  { side: 'N', opposite: 'S', dx: 0, dy: -1 },
  { side: 'E', opposite: 'W', dx: 1, dy: 0 },
  { side: 'S', opposite: 'N', dx: 0, dy: 1 },
  { side: 'W', opposite: 'E', dx: -1, dy: 0 },
];

export type CarveAlgorithm = 'dfs' | 'prim' | 'wilson' | 'kruskal';

type Link = { index: number; side: Side; opposite: Side };

class Grid {
  readonly walls: SquareWalls[][];
  private readonly links: Array<Link[] | undefined>;
  constructor(
    readonly w: number,
    readonly h: number,
    readonly mask: readonly (readonly boolean[])[],
  ) {
    this.walls = Array.from({ length: h }, () => Array.from({ length: w }, () => ({ N: true, E: true, S: true, W: true })));
    this.links = new Array(w * h);
  }
  inside(x: number, y: number): boolean {
    return x >= 0 && y >= 0 && x < this.w && y < this.h && this.mask[y][x];
  }
  /** Masked in-grid neighbours of cell index i, in the order N, E, S, W. */
  neighbours(i: number): readonly Link[] {
    const known = this.links[i];
    if (known) return known;
    const x = i % this.w;
    const y = Math.floor(i / this.w);
    const out: Link[] = [];
    for (const step of STEPS) {
      const nx = x + step.dx;
      const ny = y + step.dy;
      if (this.inside(nx, ny)) out.push({ index: ny * this.w + nx, side: step.side, opposite: step.opposite });
    }
    this.links[i] = out;
    return out;
  }
  open(i: number, side: Side, j: number, opposite: Side): void {
    this.walls[Math.floor(i / this.w)][i % this.w][side] = false;
    this.walls[Math.floor(j / this.w)][j % this.w][opposite] = false;
  }
  /** Masked cells in reading order (rows from the top, columns from the left). */
  maskedCells(): number[] {
    const out: number[] = [];
    for (let y = 0; y < this.h; y++) for (let x = 0; x < this.w; x++) if (this.mask[y][x]) out.push(y * this.w + x);
    return out;
  }
}

/** Walls of a perfect maze over the mask's region that holds its first cell. */
export function carveMaze(
  algorithm: string,
  w: number,
  h: number,
  mask: readonly (readonly boolean[])[],
  random: RandomStream,
): SquareWalls[][] {
  const grid = new Grid(w, h, mask);
  if (algorithm === 'prim') carvePrim(grid, random);
  else if (algorithm === 'wilson') carveWilson(grid, random);
  else if (algorithm === 'kruskal') carveKruskal(grid, random);
  else carveDepthFirst(grid, random);
  return grid.walls;
}

function carveDepthFirst(grid: Grid, random: RandomStream): void {
  const first = grid.maskedCells()[0];
  if (first === undefined) return;
  const visited = new Uint8Array(grid.w * grid.h);
  const stack = [first];
  visited[first] = 1;
  while (stack.length > 0) {
    const top = stack[stack.length - 1];
    const candidates = grid.neighbours(top).filter((n) => !visited[n.index]);
    if (candidates.length === 0) {
      stack.pop();
      continue;
    }
    const next = candidates[Math.floor(random() * candidates.length)];
    grid.open(top, next.side, next.index, next.opposite);
    visited[next.index] = 1;
    stack.push(next.index);
  }
}

function carvePrim(grid: Grid, random: RandomStream): void {
  const first = grid.maskedCells()[0];
  if (first === undefined) return;
  const visited = new Uint8Array(grid.w * grid.h);
  visited[first] = 1;
  const frontier: number[] = [];
  const inFrontier = new Set<number>();
  for (const n of grid.neighbours(first)) {
    frontier.push(n.index);
    inFrontier.add(n.index);
  }
  while (frontier.length > 0) {
    const at = Math.floor(random() * frontier.length);
    const cell = frontier[at];
    frontier[at] = frontier[frontier.length - 1];
    frontier.pop();
    inFrontier.delete(cell);
    if (visited[cell]) continue;
    const joined = grid.neighbours(cell).filter((n) => visited[n.index]);
    if (joined.length === 0) continue;
    const link = joined[Math.floor(random() * joined.length)];
    grid.open(cell, link.side, link.index, link.opposite);
    visited[cell] = 1;
    for (const n of grid.neighbours(cell)) {
      if (!visited[n.index] && !inFrontier.has(n.index)) {
        frontier.push(n.index);
        inFrontier.add(n.index);
      }
    }
  }
}

/** Cells joined to `from` through the mask (without regard to walls). */
function maskRegion(grid: Grid, from: number): Uint8Array {
  const seen = new Uint8Array(grid.w * grid.h);
  const queue = [from];
  seen[from] = 1;
  for (let head = 0; head < queue.length; head++) {
    for (const n of grid.neighbours(queue[head])) {
      if (!seen[n.index]) {
        seen[n.index] = 1;
        queue.push(n.index);
      }
    }
  }
  return seen;
}

function carveWilson(grid: Grid, random: RandomStream): void {
  const listed = grid.maskedCells();
  if (listed.length === 0) return;
  const s = listed.length;
  // A walk from a cell the mask cuts off from the first cell could never reach the maze: those
  // cells stay closed (as under the other algorithms) and no walk starts there.
  const region = maskRegion(grid, listed[0]);
  const cells = listed.filter((cell) => region[cell]);
  const inMaze = new Uint8Array(grid.w * grid.h);
  inMaze[cells[0]] = 1;
  let outside = cells.length - 1;
  const walkCap = s * s * 16 + 1000;
  const stepCap = s * s * 8 + 1000;
  let nextStart = 1;
  for (let walks = 0; outside > 0 && walks <= walkCap; walks++) {
    while (inMaze[cells[nextStart]]) nextStart++;
    const path = [cells[nextStart]];
    const place = new Map<number, number>([[cells[nextStart], 0]]);
    for (let steps = 0; steps <= stepCap; steps++) {
      const last = path[path.length - 1];
      const options = grid.neighbours(last);
      if (options.length === 0) break;
      const next = options[Math.floor(random() * options.length)].index;
      if (inMaze[next]) {
        path.push(next);
        for (let k = 0; k + 1 < path.length; k++) {
          const a = path[k];
          const link = grid.neighbours(a).find((n) => n.index === path[k + 1])!;
          grid.open(a, link.side, link.index, link.opposite);
          inMaze[a] = 1;
          outside--;
        }
        break;
      }
      const loopAt = place.get(next);
      if (loopAt !== undefined) {
        for (let k = loopAt + 1; k < path.length; k++) place.delete(path[k]);
        path.length = loopAt + 1;
      } else {
        place.set(next, path.length);
        path.push(next);
      }
    }
  }
}

function carveKruskal(grid: Grid, random: RandomStream): void {
  const parent = Int32Array.from({ length: grid.w * grid.h }, (_, i) => i);
  const find = (i: number) => {
    let node = i;
    while (parent[node] !== node) {
      parent[node] = parent[parent[node]];
      node = parent[node];
    }
    return node;
  };
  const edges: Array<[number, number, Side, Side]> = [];
  for (const cell of grid.maskedCells()) {
    const x = cell % grid.w;
    const y = Math.floor(cell / grid.w);
    if (grid.inside(x + 1, y)) edges.push([cell, cell + 1, 'E', 'W']);
    if (grid.inside(x, y + 1)) edges.push([cell, cell + grid.w, 'S', 'N']);
  }
  for (const [a, b, side, opposite] of shuffleList(edges, random)) {
    const ra = find(a);
    const rb = find(b);
    if (ra === rb) continue;
    parent[ra] = rb;
    grid.open(a, side, b, opposite);
  }
}

export interface BfsResult {
  distance: Int32Array;
  parent: Int32Array;
  farthest: number;
}

/** Breadth-first search through open walls; the farthest cell is the first reached at the greatest distance. */
export function mazeBfs(walls: readonly (readonly SquareWalls[])[], mask: readonly (readonly boolean[])[], w: number, h: number, from: number): BfsResult {
  const grid = { w, h };
  const distance = new Int32Array(w * h).fill(-1);
  const parent = new Int32Array(w * h).fill(-1);
  distance[from] = 0;
  const queue = [from];
  let farthest = from;
  for (let head = 0; head < queue.length; head++) {
    const cell = queue[head];
    const x = cell % grid.w;
    const y = Math.floor(cell / grid.w);
    for (const step of STEPS) {
      const nx = x + step.dx;
      const ny = y + step.dy;
      if (nx < 0 || ny < 0 || nx >= w || ny >= h || !mask[ny][nx] || walls[y][x][step.side]) continue;
      const next = ny * w + nx;
      if (distance[next] >= 0) continue;
      distance[next] = distance[cell] + 1;
      parent[next] = cell;
      if (distance[next] > distance[farthest]) farthest = next;
      queue.push(next);
    }
  }
  return { distance, parent, farthest };
}

export interface Endpoints {
  start: Cell;
  end: Cell;
  parent: Int32Array;
}

/** The two ends of the longest route found by two searches; the start is the upper one. */
export function findMazeEndpoints(walls: readonly (readonly SquareWalls[])[], mask: readonly (readonly boolean[])[], w: number, h: number): Endpoints {
  let first = 0;
  search: for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (mask[y][x]) {
        first = y * w + x;
        break search;
      }
    }
  }
  const a = mazeBfs(walls, mask, w, h, first).farthest;
  const b = mazeBfs(walls, mask, w, h, a).farthest;
  const rowA = Math.floor(a / w);
  const rowB = Math.floor(b / w);
  const start = rowA < rowB || (rowA === rowB && a % w <= b % w) ? a : b;
  const end = start === a ? b : a;
  const { parent } = mazeBfs(walls, mask, w, h, start);
  return { start: [start % w, Math.floor(start / w)], end: [end % w, Math.floor(end / w)], parent };
}

/** Cells from the start to the end, read back along the search parents. */
export function pathFromParents(parent: Int32Array, start: Cell, end: Cell, w: number): Cell[] {
  const out: Cell[] = [];
  let cell = end[1] * w + end[0];
  const startIndex = start[1] * w + start[0];
  while (cell !== -1) {
    out.push([cell % w, Math.floor(cell / w)]);
    if (cell === startIndex) break;
    cell = parent[cell];
  }
  return out.reverse();
}
