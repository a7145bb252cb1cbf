import type { GeneratorParams } from '../../../kit/generator';
import type { ParamRules } from '../../../kit/params';
import { paramReader } from '../common/params';
import { numberTrailTopicKeys } from './numberTrailTopics';

export const numberTrailDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  topic: 'random',
  trailLength: 5,
  boards: 6,
  showFirstAsExample: true,
  count: 4,
  withAnswer: false,
  decorate: true,
  seed: 1,
});

export const TRAIL_LENGTHS = [3, 4, 5, 6] as const;
export const TRAIL_BOARDS = [4, 6, 9] as const;
export const TRAIL_PAGES_MAX = 10;

export const numberTrailParamRules: ParamRules = {
  topic: { kind: 'enum', values: ['random', ...numberTrailTopicKeys] },
  trailLength: { kind: 'oneOf', values: TRAIL_LENGTHS },
  boards: { kind: 'oneOf', values: TRAIL_BOARDS },
  showFirstAsExample: { kind: 'bool' },
  count: { kind: 'int', min: 1, max: TRAIL_PAGES_MAX },
  withAnswer: { kind: 'bool' },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface NumberTrailParams {
  topic: string;
  trailLength: 3 | 4 | 5 | 6;
  boards: 4 | 6 | 9;
  showFirstAsExample: boolean;
  count: number;
  withAnswer: boolean;
  decorate: boolean;
  seed: number;
}

export const readNumberTrailParams = paramReader<NumberTrailParams>(numberTrailDefaultParams, numberTrailParamRules);
