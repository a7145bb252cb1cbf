import type { GeneratorParams } from '../../../kit/generator';
import type { ParamRules } from '../../../kit/params';
import { paramReader } from '../common/params';
import {
  MAZE_ALGORITHMS,
  MAZE_DIFFICULTY_KEYS,
  MAZE_LAYOUTS,
  MAZE_TOPOLOGIES,
  type MazeAlgorithm,
  type MazeDifficulty,
  type MazeLayout,
  type MazeTopology,
} from './mazeTables';

export const mazeDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  difficulty: 'easy',
  shape: 'random',
  count: 5,
  withSolution: false,
  decorate: true,
  seed: 1,
  layout: 'mixed',
  algorithm: 'mixed',
  topology: 'mixed',
});

export const MAZE_PAGES_MAX = 20;
/** Longer than any shape key; only stops a runaway text from reaching the page. */
const MAZE_SHAPE_KEY_MAX = 24;

/**
 * Saved records from older builds may lack the layout, topology and algorithm: they read as one
 * square maze per page carved by depth-first search, as those sheets were made. A shape this build
 * does not know is kept: it draws as a square maze of every cell, named by its key.
 */
export const mazeParamRules: ParamRules = {
  difficulty: { kind: 'enum', values: MAZE_DIFFICULTY_KEYS },
  shape: { kind: 'text', maxLength: MAZE_SHAPE_KEY_MAX },
  count: { kind: 'int', min: 1, max: MAZE_PAGES_MAX },
  withSolution: { kind: 'bool' },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
  layout: { kind: 'enum', values: MAZE_LAYOUTS, absent: 'single' },
  algorithm: { kind: 'enum', values: MAZE_ALGORITHMS, absent: 'dfs' },
  topology: { kind: 'enum', values: MAZE_TOPOLOGIES, absent: 'square' },
};

export interface MazeParams {
  difficulty: MazeDifficulty;
  shape: string;
  count: number;
  withSolution: boolean;
  decorate: boolean;
  seed: number;
  layout: MazeLayout;
  algorithm: MazeAlgorithm;
  topology: MazeTopology;
}

export const readMazeParams = paramReader<MazeParams>(mazeDefaultParams, mazeParamRules);
