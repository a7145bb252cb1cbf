import type { GeneratorEntry } from '../../kit/registry';
import { dotGenerator, dotParamRules } from './dot';
import { findPieceGenerator, findPieceParamRules } from './find-piece';
import { gridMergeGenerator, gridMergeParamRules } from './grid-merge';
import { mazeGenerator, mazeParamRules } from './maze';
import { numberTrailGenerator, numberTrailParamRules } from './number-trail';
import { spotDiffGenerator, spotDiffParamRules } from './spot-diff';
import { sudokuGenerator, sudokuParamRules } from './sudoku';
import { visualTracingGenerator, visualTracingParamRules } from './visual-tracing';

// The puzzle and maze sheets, in catalogue order.
export const puzzleSheets: ReadonlyArray<GeneratorEntry> = [
  [dotGenerator, dotParamRules],
  [mazeGenerator, mazeParamRules],
  [sudokuGenerator, sudokuParamRules],
  [spotDiffGenerator, spotDiffParamRules],
  [findPieceGenerator, findPieceParamRules],
  [gridMergeGenerator, gridMergeParamRules],
  [visualTracingGenerator, visualTracingParamRules],
  [numberTrailGenerator, numberTrailParamRules],
];
