import { describe, expect, it } from 'vitest';
import { effectiveSeed, seededRandom, shuffleList } from '../../../kit/random';
import { countSudokuSolutions, makeSudoku, solvedSudokuGrid, type Grid } from './sudokuGrid';
import { readSudokuParams, sudokuPageCount } from './sudokuParams';
import { sudokuBoxes, SUDOKU_AREA } from './sudokuPdf';
import { sudokuBoxShape, sudokuGivens, sudokuThemes, SUDOKU_DIFFICULTIES, SUDOKU_SIZES, type SudokuSize } from './sudokuTables';

/** Rows, columns and boxes each hold 1 … n once. */
function isSolvedGrid(grid: Grid): boolean {
  const n = grid.length as SudokuSize;
  const { bandH, stackW } = sudokuBoxShape[n];
  const full = (cells: number[]) => [...cells].sort((a, b) => a - b).join() === Array.from({ length: n }, (_, i) => i + 1).join();
  for (let i = 0; i < n; i++) {
    if (!full(grid[i]) || !full(grid.map((row) => row[i]))) return false;
    const top = Math.floor(i / (n / stackW)) * bandH;
    const left = (i % (n / stackW)) * stackW;
    if (!full(grid.slice(top, top + bandH).flatMap((row) => row.slice(left, left + stackW)))) return false;
  }
  return true;
}

const givensOf = (grid: Grid) => grid.flat().filter((d) => d !== 0).length;

describe('sudoku grids', () => {
  it('seed 1, 4 × 4 easy, puzzle 1: the stated solution, blanks and themes', () => {
    const params = readSudokuParams({ seed: 1 });
    const first = makeSudoku(params, 0);
    expect(first.solution).toEqual([
      [1, 2, 3, 4],
      [3, 4, 1, 2],
      [2, 3, 4, 1],
      [4, 1, 2, 3],
    ]);
    expect(first.puzzle).toEqual([
      [1, 2, 3, 4],
      [3, 4, 0, 0],
      [2, 0, 4, 1],
      [4, 0, 0, 3],
    ]);
    expect(first.theme.title).toBe('游戏乐园');
    expect(sudokuThemes.indexOf(first.theme)).toBe(37);
    expect(makeSudoku(params, 1).theme.title).toBe('水果工坊');
  });

  it.each([
    [4, [11, 9, 7]],
    [6, [25, 20, 15]],
    [9, [57, 45, 34]],
  ] as const)('size %i keeps %j givens for easy, medium, hard', (size, counts) => {
    expect(SUDOKU_DIFFICULTIES.map((d) => sudokuGivens(size, d))).toEqual(counts);
  });

  // A child's correct grid must be the answer key: every puzzle has exactly one solution, cut
  // from the shuffled pattern grid with the table's number of givens.
  it.each(SUDOKU_SIZES.flatMap((size) => SUDOKU_DIFFICULTIES.map((difficulty) => [size, difficulty] as const)))(
    'size %i, %s: every puzzle over 1,000 seeds has one solution, the solved grid, and the table\'s givens',
    (size, difficulty) => {
      const faults: string[] = [];
      for (let seed = 1; seed <= 1000; seed++) {
        const record = makeSudoku(readSudokuParams({ size, difficulty, seed }), seed % 5);
        if (!isSolvedGrid(record.solution)) faults.push(`seed ${seed}: solution is not a sudoku`);
        if (givensOf(record.puzzle) !== sudokuGivens(size, difficulty)) faults.push(`seed ${seed}: ${givensOf(record.puzzle)} givens`);
        if (countSudokuSolutions(record.puzzle) !== 1) faults.push(`seed ${seed}: not one solution`);
        if (record.puzzle.some((row, r) => row.some((d, c) => d !== 0 && d !== record.solution[r][c]))) faults.push(`seed ${seed}: given differs`);
      }
      expect(faults).toEqual([]);
    },
    60_000,
  );

  it('blanks in the shuffled order, passing over exactly the cells that would allow a second solution', () => {
    let passedOver = 0;
    for (let seed = 1; seed <= 40; seed++) {
      const params = readSudokuParams({ size: 9, difficulty: 'hard', seed });
      const record = makeSudoku(params, 0);
      // The same stream as the sheet: the solved grid, then the shuffle of the cells.
      const random = seededRandom(effectiveSeed(seed) * 7919);
      expect(solvedSudokuGrid(9, random)).toEqual(record.solution);
      const order = shuffleList(Array.from({ length: 81 }, (_, i) => i), random);
      const trial = record.solution.map((row) => row.slice());
      let blanks = 81 - sudokuGivens(9, 'hard');
      for (const entry of order) {
        if (blanks === 0) break;
        const [r, c] = [Math.floor(entry / 9), entry % 9];
        const digit = trial[r][c];
        trial[r][c] = 0;
        const unique = countSudokuSolutions(trial) === 1;
        expect(record.puzzle[r][c] === 0).toBe(unique);
        if (unique) blanks--;
        else {
          trial[r][c] = digit;
          passedOver++;
        }
      }
    }
    // Hard 9 × 9 puzzles cut in plain order mostly have several solutions: the rule is at work.
    expect(passedOver).toBeGreaterThan(20);
  });

  it('counts solutions of small fixtures: none for a clash, two for a swappable pair', () => {
    const clash = [
      [1, 1, 0, 0],
      [0, 0, 0, 0],
      [0, 0, 0, 0],
      [0, 0, 0, 0],
    ];
    expect(countSudokuSolutions(clash)).toBe(0);
    // 1 and 3 can trade places in both upper rows: two grids fit.
    const swappable = [
      [0, 2, 0, 4],
      [0, 4, 0, 2],
      [2, 3, 4, 1],
      [4, 1, 2, 3],
    ];
    expect(countSudokuSolutions(swappable)).toBe(2);
    expect(countSudokuSolutions(swappable.map((row, r) => (r === 0 ? [1, 2, 0, 4] : row)))).toBe(1);
  });
});

describe('sudoku pages', () => {
  it.each([
    [{ count: 4, perPage: 4 }, 1],
    [{ count: 3, perPage: 2 }, 2],
    [{ count: 40, perPage: 1 }, 40],
    // Saved records out of range: never an endless page loop, never NaN.
    [{ count: 5, perPage: 0 }, 5],
    [{ count: 5, perPage: 3 }, 5],
    [{ count: 0 }, 1],
    [{ count: 1e9, perPage: 4 }, 10],
    [{ count: 'many' }, 4],
  ])('%j gives %i pages', (params, pages) => {
    expect(sudokuPageCount(readSudokuParams(params))).toBe(pages);
  });

  it('reads an unknown size or difficulty as the defaults', () => {
    expect(readSudokuParams({ size: 5, difficulty: 'evil' })).toMatchObject({ size: 4, difficulty: 'easy' });
    expect(readSudokuParams({ size: '9' }).size).toBe(9);
  });

  it('lays out four and two boxes per page', () => {
    expect(sudokuBoxes(4, SUDOKU_AREA)).toEqual([
      { x: 50, y: 404.5, w: 241.5, h: 262.5 },
      { x: 303.5, y: 404.5, w: 241.5, h: 262.5 },
      { x: 50, y: 130, w: 241.5, h: 262.5 },
      { x: 303.5, y: 130, w: 241.5, h: 262.5 },
    ]);
    expect(sudokuBoxes(2, SUDOKU_AREA)).toEqual([
      { x: 50, y: 404.5, w: 495, h: 262.5 },
      { x: 50, y: 130, w: 495, h: 262.5 },
    ]);
  });
});
