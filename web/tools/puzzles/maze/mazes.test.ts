import { describe, expect, it } from 'vitest';
import { SWEEP_LIMIT_MS } from '../../../testing/settle';
import { mazeBfs, type SquareWalls } from './carve';
import { readMazeParams } from './mazeParams';
import { shapeMask } from './mazeShapes';
import { mazeShapeKeys, type MazeDifficulty } from './mazeTables';
import { mazeThemes } from './mazeThemes';
import { multiMazeBoxes, mazePageKind } from './mazePdf';
import {
  buildPageMaze,
  chooseMazeAlgorithm,
  chooseMazeLayout,
  chooseMazeTopology,
  generateSquareMaze,
  hexMazeFromSeed,
  polarMazeFromSeed,
  polarNeighbours,
  soloSquareSeed,
  type HexMaze,
  type PolarMaze,
  type SquareMaze,
} from './mazes';

const mixed = readMazeParams({ seed: 1, difficulty: 'easy', shape: 'random', layout: 'mixed', topology: 'mixed', algorithm: 'mixed' });
const DIFFICULTIES: MazeDifficulty[] = ['easy', 'medium', 'hard'];
/** The maze areas of the three page kinds: one maze, two, four. */
const AREAS: ReadonlyArray<readonly [number, number]> = [
  [475, 552],
  [475, 246],
  [229.5, 246],
];

const cellCount = (maze: SquareMaze) => maze.mask.flat().filter(Boolean).length;

/**
 * What is wrong with a square maze, or nothing: every region of open cells is a tree, the walls
 * agree on both sides, the outline stays closed, the first masked cell's region holds every cell
 * the outline joins to it, and the route runs from the upper end to the lower one.
 */
function squareFaults(maze: SquareMaze): string | null {
  const { w, h, mask, walls } = maze;
  const masked = (x: number, y: number) => x >= 0 && y >= 0 && x < w && y < h && mask[y][x];
  let openWalls = 0;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (!mask[y][x]) continue;
      const cell: SquareWalls = walls[y][x];
      if (masked(x + 1, y) ? cell.E !== walls[y][x + 1].W : !cell.E) return `east wall of ${x},${y}`;
      if (masked(x, y + 1) ? cell.S !== walls[y + 1][x].N : !cell.S) return `south wall of ${x},${y}`;
      if ((!masked(x - 1, y) && !cell.W) || (!masked(x, y - 1) && !cell.N)) return `outline open at ${x},${y}`;
      if (!cell.E) openWalls++;
      if (!cell.S) openWalls++;
    }
  }
  const seen = new Uint8Array(w * h);
  let regions = 0;
  let mainRegion = 0;
  for (let i = 0; i < w * h; i++) {
    if (!mask[Math.floor(i / w)][i % w] || seen[i]) continue;
    regions++;
    let size = 0;
    mazeBfs(walls, mask, w, h, i).distance.forEach((d, j) => {
      if (d >= 0) {
        seen[j] = 1;
        size++;
      }
    });
    if (regions === 1) mainRegion = size;
  }
  if (openWalls !== cellCount(maze) - regions) return `a loop: ${openWalls} open walls, ${cellCount(maze)} cells, ${regions} regions`;
  if (mainRegion !== maskRegionSize(mask, w, h)) return `cells cut off: ${mainRegion} of ${maskRegionSize(mask, w, h)}`;
  const [sx, sy] = maze.start;
  const [ex, ey] = maze.end;
  if (sy > ey || (sy === ey && sx > ex)) return 'the start lies below the end';
  const route = maze.path;
  if (String(route[0]) !== String(maze.start) || String(route[route.length - 1]) !== String(maze.end)) return 'route does not join the ends';
  if (mazeBfs(walls, mask, w, h, sy * w + sx).distance[ey * w + ex] !== route.length - 1) return 'route is not the way through';
  return null;
}

function expectPerfectSquare(maze: SquareMaze, label: string): void {
  const fault = squareFaults(maze);
  if (fault !== null) expect.fail(`${label}: ${fault}`);
}

function maskRegionSize(mask: readonly (readonly boolean[])[], w: number, h: number): number {
  const first = mask.flat().indexOf(true);
  if (first < 0) return 0;
  const seen = new Set([first]);
  const queue = [first];
  for (let head = 0; head < queue.length; head++) {
    const x = queue[head] % w;
    const y = Math.floor(queue[head] / w);
    for (const [nx, ny] of [[x, y - 1], [x + 1, y], [x, y + 1], [x - 1, y]]) {
      if (nx >= 0 && ny >= 0 && nx < w && ny < h && mask[ny][nx] && !seen.has(ny * w + nx)) {
        seen.add(ny * w + nx);
        queue.push(ny * w + nx);
      }
    }
  }
  return seen.size;
}

/** Open walls agree on both sides, number cells − 1, and join every cell. */
function expectPerfectBoard<C>(cells: C[], key: (c: C) => string, links: (c: C) => Array<{ cell: C; open: boolean; back: boolean }>): void {
  let open = 0;
  let oneSided = 0;
  for (const cell of cells) {
    for (const link of links(cell)) {
      if (link.open !== link.back) oneSided++;
      if (link.open) open++;
    }
  }
  expect(oneSided).toBe(0);
  expect(open / 2).toBe(cells.length - 1);
  const seen = new Set([key(cells[0])]);
  const queue = [cells[0]];
  for (let head = 0; head < queue.length; head++) {
    for (const link of links(queue[head])) {
      if (link.open && !seen.has(key(link.cell))) {
        seen.add(key(link.cell));
        queue.push(link.cell);
      }
    }
  }
  expect(seen.size).toBe(cells.length);
}

const HEX_DIRS = { E: [1, 0, 'W'], NE: [1, -1, 'SW'], NW: [0, -1, 'SE'], W: [-1, 0, 'E'], SW: [-1, 1, 'NE'], SE: [0, 1, 'NW'] } as const;

function expectPerfectHex(maze: HexMaze): void {
  const key = (h: { q: number; r: number }) => `${h.q},${h.r}`;
  expectPerfectBoard(maze.hexes, key, (hex) =>
    Object.entries(HEX_DIRS)
      .map(([side, [dq, dr, back]]) => ({ side, back, cell: { q: hex.q + dq, r: hex.r + dr } }))
      .filter((n) => maze.cells.has(key(n.cell)))
      .map((n) => ({
        cell: n.cell,
        open: !maze.cells.get(key(hex))![n.side as keyof typeof HEX_DIRS],
        back: !maze.cells.get(key(n.cell))![n.back],
      })),
  );
  expect(maze.start.r < maze.end.r || (maze.start.r === maze.end.r && maze.start.q <= maze.end.q)).toBe(true);
}

function expectPerfectPolar(maze: PolarMaze): void {
  const key = (c: { ring: number; sector: number }) => `${c.ring},${c.sector}`;
  const cells = [...maze.cells.keys()].map((k) => {
    const [ring, sector] = k.split(',').map(Number);
    return { ring, sector };
  });
  expectPerfectBoard(cells, key, (cell) =>
    polarNeighbours(cell, maze.ringCounts).map((link) => ({
      cell: link.cell,
      open: !maze.cells.get(key(cell))![link.side],
      back: !maze.cells.get(key(link.cell))![link.opposite],
    })),
  );
  expect(maze.start.ring).toBeGreaterThanOrEqual(maze.end.ring);
  // The two ends stand apart: never side by side, never both crowded in the two inner rings.
  const touching = polarNeighbours(maze.start, maze.ringCounts).some((link) => key(link.cell) === key(maze.end));
  expect(touching || maze.start.ring <= 1, `${key(maze.start)} → ${key(maze.end)}`).toBe(false);
  // The route runs from start to end through open walls only.
  expect(key(maze.path[0])).toBe(key(maze.start));
  expect(key(maze.path[maze.path.length - 1])).toBe(key(maze.end));
  for (let i = 1; i < maze.path.length; i++) {
    const link = polarNeighbours(maze.path[i - 1], maze.ringCounts).find((l) => key(l.cell) === key(maze.path[i]));
    expect(link && !maze.cells.get(key(maze.path[i - 1]))![link.side]).toBe(true);
  }
}

describe('the seeded mazes of seed 1, everything mixed', () => {
  it('lays out five pages: four mazes, two, two, four, one square maze carved by Wilson', () => {
    expect([0, 1, 2, 3, 4].map((b) => chooseMazeLayout(mixed, b))).toEqual(['quad', 'duo', 'duo', 'quad', 'single']);
    expect([0, 1, 2, 3].map((slot) => chooseMazeTopology(mixed, 0, slot))).toEqual(['square', 'polar', 'hex', 'polar']);
    expect(chooseMazeAlgorithm(mixed, 0, 0)).toBe('wilson');
    expect(mazePageKind(mixed, 4)).toEqual({ kind: 'square' });
    expect(chooseMazeAlgorithm(mixed, 4)).toBe('wilson');
  });

  it.each([
    ['page 5, one maze', () => generateSquareMaze(soloSquareSeed(mixed, 4), mixed, chooseMazeAlgorithm(mixed, 4), 475, 552), 'flower', [11, 13], 54, '魔法书找咒语', [6, 2], [4, 3], 26],
    ['page 1, slot 0', () => buildPageMaze(mixed, 0, 0, 229.5, 246), 'circle', [4, 4], 12, '小羊驼找山坡', [2, 0], [1, 3], 7],
  ] as const)('%s', (_name, build, shape, [w, h], cells, title, start, end, pathLength) => {
    const maze = build() as SquareMaze;
    expect(soloSquareSeed(mixed, 4)).toBe(8443);
    expect({ shape: maze.shape, w: maze.w, h: maze.h, cells: cellCount(maze), title: maze.theme.title }).toEqual({ shape, w, h, cells, title });
    expect({ start: maze.start, end: maze.end, path: maze.path.length }).toEqual({ start, end, path: pathLength });
  });

  it('page 1 slot 1 is a circular maze of 4 rings, slot 2 a hexagonal maze of radius 4', () => {
    const polar = buildPageMaze(mixed, 0, 1, 229.5, 246) as PolarMaze;
    expect(polar.ringCounts).toEqual([6, 12, 12, 12]);
    expect(polar.cells.size).toBe(42);
    expect(polar.theme.title).toBe('龙虾找小洞');
    expect([polar.start, polar.end, polar.path.length]).toEqual([{ ring: 2, sector: 2 }, { ring: 0, sector: 0 }, 31]);
    const hex = buildPageMaze(mixed, 0, 2, 229.5, 246) as HexMaze;
    expect(hex.hexes.length).toBe(61);
    expect(hex.hexes[0]).toEqual({ q: -4, r: 0 });
    expect(hex.theme.title).toBe('西兰花找菜园');
    expect([hex.start, hex.end, hex.path.length]).toEqual([{ q: 4, r: -4 }, { q: -4, r: 0 }, 48]);
  });
});

describe('grid sizes', () => {
  it.each([
    ['easy', 0, [11, 13]],
    ['medium', 0, [18, 21]],
    ['hard', 0, [27, 32]],
    ['easy', 1, [11, 6]],
    ['medium', 1, [18, 9]],
    ['hard', 1, [27, 14]],
    ['easy', 2, [5, 6]],
    ['medium', 2, [8, 9]],
    ['hard', 2, [13, 14]],
  ] as const)('a square maze, %s, area %i, has %j cells', (difficulty, area, [w, h]) => {
    const maze = generateSquareMaze(3, readMazeParams({ shape: 'square', difficulty }), 'dfs', ...AREAS[area]);
    expect([maze.w, maze.h]).toEqual([w, h]);
  });

  it('a circle on a one-maze page, easy, is 11 × 13 with 115 cells', () => {
    const maze = generateSquareMaze(3, readMazeParams({ shape: 'circle', difficulty: 'easy' }), 'dfs', 475, 552);
    expect([maze.w, maze.h, cellCount(maze)]).toEqual([11, 13, 115]);
  });

  it('hexagonal boards of radius 4, 6, 8 and circular boards of 4 to 8 rings', () => {
    expect(DIFFICULTIES.map((difficulty) => hexMazeFromSeed(9, readMazeParams({ difficulty })).hexes.length)).toEqual([61, 127, 217]);
    const polar = DIFFICULTIES.map((difficulty) => polarMazeFromSeed(9, readMazeParams({ difficulty })));
    expect(polar.map((maze) => maze.cells.size)).toEqual([42, 66, 90]);
    expect(polar[2].ringCounts).toEqual([6, 12, 12, 12, 12, 12, 12, 12]);
  });

  it('a star on a 19 × 22 grid has 110 cells, two of them cut off; they stay closed boxes', () => {
    const mask = shapeMask('star', 19, 22);
    expect(mask.flat().filter(Boolean).length).toBe(110);
    expect(maskRegionSize(mask, 19, 22)).toBe(108);
  });

  it('reads a record saved before layouts existed as one square maze per page, by depth-first search', () => {
    const old = readMazeParams({ seed: 5, difficulty: 'hard', shape: 'heart', count: 2 });
    expect([old.layout, old.topology, old.algorithm]).toEqual(['single', 'square', 'dfs']);
    expect(readMazeParams({ layout: 'diagonal', topology: 7, algorithm: null, shape: 7, difficulty: 'nightmare', count: 0 })).toMatchObject({
      layout: 'mixed',
      topology: 'mixed',
      algorithm: 'mixed',
      shape: 'random',
      difficulty: 'easy',
      count: 1,
    });
  });

  it('keeps a shape it does not know and draws it filling its area with every cell open to the maze', () => {
    const params = readMazeParams({ seed: 3, difficulty: 'medium', shape: 'blob', layout: 'single', topology: 'square' });
    expect(params.shape).toBe('blob');
    const [areaWidth, areaHeight] = AREAS[0];
    const maze = generateSquareMaze(3, params, 'dfs', areaWidth, areaHeight);
    expect(maze.shape).toBe('blob');
    expect([maze.w, maze.h]).toEqual([18, 21]); // sized from a square base, as the outline shapes are
    expect(cellCount(maze)).toBe(maze.w * maze.h);
  });

  it('places duo and quad boxes as the page grid says', () => {
    expect(multiMazeBoxes('quad').map((b) => b.box)).toEqual([
      { x: 60, y: 404, w: 229.5, h: 268 },
      { x: 305.5, y: 404, w: 229.5, h: 268 },
      { x: 60, y: 120, w: 229.5, h: 268 },
      { x: 305.5, y: 120, w: 229.5, h: 268 },
    ]);
    expect(multiMazeBoxes('quad')[0].area).toEqual({ x: 60, y: 404, w: 229.5, h: 246 });
    expect(multiMazeBoxes('duo').map((b) => b.box)).toEqual([
      { x: 60, y: 404, w: 475, h: 268 },
      { x: 60, y: 120, w: 475, h: 268 },
    ]);
  });
});

describe('every maze is perfect', () => {
  const SEEDS = 200;
  it.each(['dfs', 'prim', 'wilson', 'kruskal'])(
    'square mazes carved by %s, every shape and difficulty, 200 seeds each',
    (algorithm) => {
      for (const shape of mazeShapeKeys) {
        for (const difficulty of DIFFICULTIES) {
          const params = readMazeParams({ shape, difficulty });
          for (let seed = 1; seed <= SEEDS; seed++) {
            const area = AREAS[seed % 3];
            expectPerfectSquare(generateSquareMaze(seed * 7919 + 17, params, algorithm, ...area), `${shape} ${difficulty} seed ${seed} area ${area}`);
          }
        }
      }
    },
    SWEEP_LIMIT_MS,
  );

  it('hexagonal and circular mazes, every difficulty, 200 seeds each', () => {
    for (const difficulty of DIFFICULTIES) {
      const params = readMazeParams({ difficulty });
      for (let seed = 1; seed <= SEEDS; seed++) {
        expectPerfectHex(hexMazeFromSeed(seed * 131, params));
        expectPerfectPolar(polarMazeFromSeed(seed * 131, params));
      }
    }
  }, SWEEP_LIMIT_MS);

  it('every theme names its two pictures in the catalogue', async () => {
    const { flashcardImageUrl } = await import('../../../catalogue/pictureCatalogue');
    expect(mazeThemes).toHaveLength(156);
    for (const theme of mazeThemes) for (const slug of [theme.start, theme.end, ...theme.ambient]) expect(flashcardImageUrl(slug), slug).toBeDefined();
  });
});
