import type { GeneratorParams } from '../../../kit/generator';
import type { ParamRules } from '../../../kit/params';
import { paramReader } from '../common/params';

export type SpotDiffLevel = 'starter' | 'easy' | 'medium' | 'hard' | 'expert';
export type DiffKind = 'REMOVE' | 'ADD' | 'SIZE' | 'MOVE' | 'CHANGE';
export const DIFF_KINDS: readonly DiffKind[] = ['REMOVE', 'ADD', 'SIZE', 'MOVE', 'CHANGE'];

/** Weights are relative chances of each kind of difference, in the order of DIFF_KINDS. */
export const spotDiffLevels: Readonly<Record<SpotDiffLevel, { label: string; objects: number; diffs: number; weights: readonly number[] }>> = {
  starter: { label: '入门', objects: 8, diffs: 3, weights: [4, 4, 1, 0, 1] },
  easy: { label: '简单', objects: 10, diffs: 5, weights: [3, 3, 1, 1, 2] },
  medium: { label: '中等', objects: 12, diffs: 8, weights: [2, 2, 2, 2, 2] },
  hard: { label: '困难', objects: 13, diffs: 10, weights: [1, 1, 2, 2, 4] },
  expert: { label: '专家', objects: 14, diffs: 12, weights: [1, 1, 2, 3, 5] },
};
export const SPOT_DIFF_LEVELS = Object.keys(spotDiffLevels) as SpotDiffLevel[];
export const SPOT_DIFF_PAGES_MAX = 15;

export const spotDiffDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  difficulty: 'easy',
  count: 4,
  withAnswer: false,
  decorate: true,
  seed: 1,
});

export const spotDiffParamRules: ParamRules = {
  difficulty: { kind: 'enum', values: SPOT_DIFF_LEVELS },
  count: { kind: 'int', min: 1, max: SPOT_DIFF_PAGES_MAX },
  withAnswer: { kind: 'bool' },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface SpotDiffParams {
  difficulty: SpotDiffLevel;
  count: number;
  withAnswer: boolean;
  decorate: boolean;
  seed: number;
}

export const readSpotDiffParams = paramReader<SpotDiffParams>(spotDiffDefaultParams, spotDiffParamRules);
