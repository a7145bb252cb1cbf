import type { GeneratorParams } from '../../../kit/generator';
import type { ParamRules } from '../../../kit/params';
import { paramReader } from '../common/params';
import { SUDOKU_COUNT_MAX, SUDOKU_DIFFICULTIES, SUDOKU_PER_PAGE, SUDOKU_SIZES, type SudokuDifficulty, type SudokuSize } from './sudokuTables';

export const sudokuDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  size: 4,
  difficulty: 'easy',
  count: 4,
  perPage: 1,
  withAnswer: false,
  decorate: true,
  seed: 1,
});

/** A saved `perPage` of 0 or 3 would make no layout (and an endless page loop): it reads as 1. */
export const sudokuParamRules: ParamRules = {
  size: { kind: 'oneOf', values: SUDOKU_SIZES },
  difficulty: { kind: 'enum', values: SUDOKU_DIFFICULTIES },
  count: { kind: 'int', min: 1, max: SUDOKU_COUNT_MAX },
  perPage: { kind: 'oneOf', values: SUDOKU_PER_PAGE },
  withAnswer: { kind: 'bool' },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface SudokuParams {
  size: SudokuSize;
  difficulty: SudokuDifficulty;
  count: number;
  perPage: 1 | 2 | 4;
  withAnswer: boolean;
  decorate: boolean;
  seed: number;
}

export const readSudokuParams = paramReader<SudokuParams>(sudokuDefaultParams, sudokuParamRules);

export function sudokuPageCount(params: SudokuParams): number {
  return Math.max(1, Math.ceil(params.count / params.perPage));
}
