import type { GeneratorEntry } from '../../kit/registry';
import { gridMergeGenerator, gridMergeParamRules } from './grid-merge';
import { mazeGenerator, mazeParamRules } from './maze';
import { numberTrailGenerator, numberTrailParamRules } from './number-trail';
import { sudokuGenerator, sudokuParamRules } from './sudoku';
import { visualTracingGenerator, visualTracingParamRules } from './visual-tracing';

// The puzzle and maze sheets, in catalogue order.
export const puzzleSheets: ReadonlyArray<GeneratorEntry> = [
  [mazeGenerator, mazeParamRules],
  [sudokuGenerator, sudokuParamRules],
  [gridMergeGenerator, gridMergeParamRules],
  [visualTracingGenerator, visualTracingParamRules],
  [numberTrailGenerator, numberTrailParamRules],
];
