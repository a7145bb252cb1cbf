import { effectiveSeed, seededRandom, shuffleList } from '../../../kit/random';
import type { GridMergeParams } from './gridMergeParams';

/** A + B = C on 3 × 3 grids: nine cells each, row by row from the top-left. */
export interface MergeRow {
  a: boolean[];
  b: boolean[];
  merged: boolean[];
}

const CELLS = [0, 1, 2, 3, 4, 5, 6, 7, 8];

function cellsOf(chosen: readonly number[]): boolean[] {
  return CELLS.map((cell) => chosen.includes(cell));
}

export function makeMergeRows(params: GridMergeParams, page: number): MergeRow[] {
  const random = seededRandom(effectiveSeed(params.seed) * 7919 + page * 131);
  return Array.from({ length: params.rows }, () => {
    const sizeA = 2 + Math.floor(random() * 3);
    const sizeB = 2 + Math.floor(random() * 3);
    const a = cellsOf(shuffleList(CELLS, random).slice(0, sizeA));
    const b = cellsOf(shuffleList(CELLS, random).slice(0, sizeB));
    return { a, b, merged: a.map((on, i) => on || b[i]) };
  });
}
