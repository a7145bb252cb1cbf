import { countTopicKeys } from '../../../catalogue/countPools';
import type { GeneratorParams } from '../../../kit/generator';
import type { ParamRules } from '../../../kit/params';
import { paramReader } from '../common/params';

export const gridMergeColors = [
  { key: 'orange', label: '橙色', fill: [0.965, 0.486, 0.231] },
  { key: 'blue', label: '蓝色', fill: [0.31, 0.604, 0.851] },
  { key: 'purple', label: '紫色', fill: [0.612, 0.404, 0.722] },
  { key: 'green', label: '绿色', fill: [0.298, 0.725, 0.443] },
  { key: 'pink', label: '粉色', fill: [0.949, 0.498, 0.643] },
] as const;

export const GRID_MERGE_ROWS = [4, 5, 6] as const;
export const GRID_MERGE_PAGES_MAX = 20;

export const gridMergeDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  topic: 'random',
  rows: 5,
  color: 'orange',
  count: 4,
  withAnswer: false,
  decorate: true,
  seed: 1,
});

/** Pages stop at 20 whatever the rows; a count kept from a larger limit is not lowered. */
export const gridMergeParamRules: ParamRules = {
  topic: { kind: 'enum', values: ['random', ...countTopicKeys] },
  rows: { kind: 'oneOf', values: GRID_MERGE_ROWS },
  color: { kind: 'enum', values: gridMergeColors.map((c) => c.key) },
  count: { kind: 'int', min: 1, max: GRID_MERGE_PAGES_MAX },
  withAnswer: { kind: 'bool' },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface GridMergeParams {
  topic: string;
  rows: 4 | 5 | 6;
  color: (typeof gridMergeColors)[number]['key'];
  count: number;
  withAnswer: boolean;
  decorate: boolean;
  seed: number;
}

export const readGridMergeParams = paramReader<GridMergeParams>(gridMergeDefaultParams, gridMergeParamRules);

/** The slider's end: rows × rows pages, at most 20. */
export function gridMergePageLimit(rows: number): number {
  return Math.min(GRID_MERGE_PAGES_MAX, rows * rows);
}
