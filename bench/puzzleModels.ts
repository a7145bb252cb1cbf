// The two heaviest puzzle models, pixels and PDF apart: the largest maze a page holds (hard, one
// maze on the page, every shape and carving algorithm, plus the hexagonal and round boards) and a
// hard 9 × 9 sudoku sheet of the largest puzzle count, each puzzle checked for a single solution.
import { performance } from 'node:perf_hooks';
import { readMazeParams } from '../web/tools/puzzles/maze/mazeParams';
import { MAZE_BAND } from '../web/tools/puzzles/maze/mazePdf';
import { generateSquareMaze, hexMazeFromSeed, polarMazeFromSeed } from '../web/tools/puzzles/maze/mazes';
import { mazeShapeKeys } from '../web/tools/puzzles/maze/mazeTables';
import { generateSudokuPdf } from '../web/tools/puzzles/sudoku/sudokuPdf';
import { countSudokuSolutions, makeSudoku } from '../web/tools/puzzles/sudoku/sudokuGrid';
import { readSudokuParams } from '../web/tools/puzzles/sudoku/sudokuParams';
import { SUDOKU_COUNT_MAX } from '../web/tools/puzzles/sudoku/sudokuTables';
import { serveBenchPictures } from './benchPictures';
import { median } from './median';

const MAZE_GOAL_MS = 50;
const SUDOKU_GOAL_MS = 1000;
const MAZE_RUNS = 9;
const SUDOKU_RUNS = 5;

function timed(runs: number, work: (run: number) => void): number {
  const times: number[] = [];
  for (let run = 0; run < runs; run++) {
    const start = performance.now();
    work(run);
    times.push(performance.now() - start);
  }
  return median(times);
}

function mazes(): void {
  let worst = { ms: 0, what: '' };
  for (const shape of mazeShapeKeys) {
    const params = readMazeParams({ difficulty: 'hard', shape, layout: 'single', topology: 'square' });
    for (const algorithm of ['dfs', 'prim', 'wilson', 'kruskal']) {
      let cells = 0;
      const ms = timed(MAZE_RUNS, (run) => {
        const maze = generateSquareMaze(1000 + run, params, algorithm, MAZE_BAND.width, MAZE_BAND.height);
        cells = maze.w * maze.h;
      });
      if (ms > worst.ms) worst = { ms, what: `${shape} ${algorithm}, ${cells} cells` };
    }
  }
  const hard = readMazeParams({ difficulty: 'hard' });
  const hex = timed(MAZE_RUNS, (run) => hexMazeFromSeed(2000 + run, hard));
  const polar = timed(MAZE_RUNS, (run) => polarMazeFromSeed(3000 + run, hard));
  console.log(
    `largest maze (Node, hard, one per page, carving + start, end and path): slowest square ${worst.ms.toFixed(1)} ms (${worst.what}), ` +
      `hexagonal ${hex.toFixed(1)} ms, round ${polar.toFixed(1)} ms (goal <= ${MAZE_GOAL_MS} ms)`,
  );
}

async function sudokuSheet(): Promise<void> {
  const raw = { size: 9, difficulty: 'hard', count: SUDOKU_COUNT_MAX, perPage: 1, seed: 1 };
  const params = readSudokuParams(raw);
  // The model alone, and the whole sheet (which makes the same puzzles and draws them).
  const model = timed(SUDOKU_RUNS, (run) => {
    for (let i = 0; i < params.count; i++) makeSudoku({ ...params, seed: 1 + run }, i);
  });
  const times: number[] = [];
  await generateSudokuPdf(raw, {}); // fonts and pictures: the sheet's first-run costs are not this figure
  for (let run = 0; run < SUDOKU_RUNS; run++) {
    const start = performance.now();
    await generateSudokuPdf({ ...raw, seed: 1 + run }, {});
    times.push(performance.now() - start);
  }
  let unique = 0;
  for (let i = 0; i < params.count; i++) if (countSudokuSolutions(makeSudoku(params, i).puzzle) === 1) unique++;
  console.log(
    `sudoku 9 x 9 hard, ${params.count} puzzles (Node): sheet median ${median(times).toFixed(0)} ms, puzzles alone ${model.toFixed(0)} ms ` +
      `(goal <= ${SUDOKU_GOAL_MS} ms), ${unique}/${params.count} with one solution`,
  );
}

async function main() {
  console.info = () => {};
  console.warn = () => {};
  mazes();
  const close = await serveBenchPictures();
  await sudokuSheet();
  close();
}

main().catch((error) => {
  console.error('[bench]', error);
  process.exit(1);
});
