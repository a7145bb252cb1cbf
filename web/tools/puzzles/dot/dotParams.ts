import type { GeneratorParams } from '../../../kit/generator';
import type { ParamRules } from '../../../kit/params';
import { paramReader } from '../common/params';
import { DOT_LEVELS, type DotLevel } from './dotTables';

export const dotDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  difficulty: 'easy',
  themeKey: 'random',
  count: 7,
  withAnswer: false,
  seed: 1,
});

export const DOT_PAGES_MAX = 20;

/** A theme key this build does not know is kept: the pages treat it as "random". */
export const dotParamRules: ParamRules = {
  difficulty: { kind: 'enum', values: DOT_LEVELS },
  themeKey: { kind: 'text', maxLength: 40 },
  count: { kind: 'int', min: 1, max: DOT_PAGES_MAX },
  withAnswer: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface DotParams {
  difficulty: DotLevel;
  themeKey: string;
  count: number;
  withAnswer: boolean;
  seed: number;
}

export const readDotParams = paramReader<DotParams>(dotDefaultParams, dotParamRules);
