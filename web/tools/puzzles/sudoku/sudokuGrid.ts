import { effectiveSeed, pickBySeed, seededRandom, shuffleList, type RandomStream } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import type { SudokuParams } from './sudokuParams';
import { sudokuBoxShape, sudokuDifficulties, sudokuGivens, sudokuThemes, type SudokuSize } from './sudokuTables';

// A sudoku is cut from a solved grid: the grid comes from a fixed pattern shuffled by digit, row,
// band, column and stack; cells are then blanked in a shuffled order. A cell whose blank would let
// a second grid fit the givens stays given (and the next in the order is tried), so a child's
// correct grid is always the answer key's.

export type Grid = number[][];

export interface SudokuRecord {
  puzzle: Grid;
  solution: Grid;
  theme: PageTheme;
  size: SudokuSize;
  difficultyLabel: string;
}

const range = (n: number) => Array.from({ length: n }, (_, i) => i);

export function solvedSudokuGrid(n: SudokuSize, random: RandomStream): Grid {
  const { bandH, stackW } = sudokuBoxShape[n];
  let grid = range(n).map((a) => range(n).map((s) => (((a % bandH) * stackW + Math.floor(a / bandH) + s) % n) + 1));
  const digits = shuffleList(range(n).map((d) => d + 1), random);
  grid = grid.map((row) => row.map((d) => digits[d - 1]));
  const rows: number[] = [];
  for (let band = 0; band < n / bandH; band++) {
    for (const r of shuffleList(range(bandH), random)) rows.push(band * bandH + r);
  }
  grid = rows.map((r) => grid[r]);
  const bands = shuffleList(range(n / bandH), random);
  grid = bands.flatMap((band) => grid.slice(band * bandH, band * bandH + bandH));
  const columns: number[] = [];
  for (let stack = 0; stack < n / stackW; stack++) {
    for (const c of shuffleList(range(stackW), random)) columns.push(stack * stackW + c);
  }
  grid = grid.map((row) => columns.map((c) => row[c]));
  const stacks = shuffleList(range(n / stackW), random);
  const stackColumns = stacks.flatMap((stack) => range(stackW).map((j) => stack * stackW + j));
  return grid.map((row) => stackColumns.map((c) => row[c]));
}

/**
 * The number of ways to fill the blanks (0 for a blank), counting no further than `limit`.
 * Candidates are bit sets; the blank with the fewest candidates is filled first.
 */
export function countSudokuSolutions(puzzle: Grid, limit = 2): number {
  const n = puzzle.length as SudokuSize;
  const { bandH, stackW } = sudokuBoxShape[n];
  const rows = new Array<number>(n).fill(0);
  const cols = new Array<number>(n).fill(0);
  const boxes = new Array<number>(n).fill(0);
  const boxOf = (r: number, c: number) => Math.floor(r / bandH) * (n / stackW) + Math.floor(c / stackW);
  const blanks: number[] = [];
  for (let r = 0; r < n; r++) {
    for (let c = 0; c < n; c++) {
      const d = puzzle[r][c];
      if (d === 0) {
        blanks.push(r * n + c);
        continue;
      }
      const bit = 1 << d;
      if (rows[r] & bit || cols[c] & bit || boxes[boxOf(r, c)] & bit) return 0;
      rows[r] |= bit;
      cols[c] |= bit;
      boxes[boxOf(r, c)] |= bit;
    }
  }
  const all = ((1 << (n + 1)) - 1) & ~1;
  let found = 0;
  const search = (left: number): void => {
    if (found >= limit) return;
    if (left === 0) {
      found++;
      return;
    }
    let best = -1;
    let bestMask = 0;
    let bestCount = n + 1;
    for (let i = 0; i < left; i++) {
      const cell = blanks[i];
      const r = Math.floor(cell / n);
      const c = cell % n;
      const free = all & ~(rows[r] | cols[c] | boxes[boxOf(r, c)]);
      let count = 0;
      for (let m = free; m; m &= m - 1) count++;
      if (count < bestCount) {
        best = i;
        bestMask = free;
        bestCount = count;
        if (count <= 1) break;
      }
    }
    if (bestCount === 0) return;
    const cell = blanks[best];
    blanks[best] = blanks[left - 1];
    blanks[left - 1] = cell;
    const r = Math.floor(cell / n);
    const c = cell % n;
    const b = boxOf(r, c);
    for (let m = bestMask; m && found < limit; m &= m - 1) {
      const bit = m & -m;
      rows[r] |= bit;
      cols[c] |= bit;
      boxes[b] |= bit;
      search(left - 1);
      rows[r] &= ~bit;
      cols[c] &= ~bit;
      boxes[b] &= ~bit;
    }
    blanks[left - 1] = blanks[best];
    blanks[best] = cell;
  };
  search(blanks.length);
  return found;
}

/**
 * Blanks cells in the given order until only `givens` digits are left, passing over a cell whose
 * blank would allow a second solution. Fewer blanks are made only if the order runs out first.
 */
export function blankUniquely(solution: Grid, order: readonly number[], givens: number): Grid {
  const n = solution.length;
  const puzzle = solution.map((row) => row.slice());
  let toBlank = n * n - givens;
  for (const entry of order) {
    if (toBlank === 0) break;
    const r = Math.floor(entry / n);
    const c = entry % n;
    const digit = puzzle[r][c];
    puzzle[r][c] = 0;
    if (countSudokuSolutions(puzzle, 2) === 1) toBlank--;
    else puzzle[r][c] = digit;
  }
  return puzzle;
}

/** Puzzle number `index` of the sheet (from 0, counted over the whole document). */
export function makeSudoku(params: SudokuParams, index: number): SudokuRecord {
  const seed = effectiveSeed(params.seed);
  const random = seededRandom(seed * 7919 + index * 131);
  const size = params.size;
  const solution = solvedSudokuGrid(size, random);
  const order = shuffleList(range(size * size), random);
  const puzzle = blankUniquely(solution, order, sudokuGivens(size, params.difficulty));
  const theme = pickBySeed(seed * 37 + index * 101, sudokuThemes);
  return { puzzle, solution, theme, size, difficultyLabel: sudokuDifficulties[params.difficulty].label };
}
