import type { GeneratorParams } from '../../../kit/generator';
import { sanitizeParams, type ParamRules } from '../../../kit/params';
import { MEASURE_LAYOUTS, measureWordGroups, measureWordTable, type MeasureLayout } from './measureTables';

export const measureDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  group: 'all',
  perPage: 6,
  count: 12,
  withAnswer: false,
  decorate: true,
  seed: 1,
});

export const measureParamRules: ParamRules = {
  group: { kind: 'enum', values: ['all', ...measureWordGroups] },
  // 0 and other numbers without a layout pass through here and take the default below.
  perPage: { kind: 'int', min: 0, max: 12 },
  // The whole table once over: the panel never asks for more.
  count: { kind: 'int', min: 1, max: measureWordTable.length },
  withAnswer: { kind: 'bool' },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface MeasureParams {
  group: string;
  perPage: MeasureLayout;
  count: number;
  withAnswer: boolean;
  decorate: boolean;
  seed: number;
}

export function readMeasureParams(raw: unknown): MeasureParams {
  const p = sanitizeParams(raw, measureDefaultParams, measureParamRules);
  const perPage = MEASURE_LAYOUTS.includes(p.perPage as MeasureLayout) ? (p.perPage as MeasureLayout) : 6;
  return {
    group: p.group as string,
    perPage,
    count: p.count as number,
    withAnswer: p.withAnswer as boolean,
    decorate: p.decorate as boolean,
    seed: p.seed as number,
  };
}

export function measurePageCount(raw: unknown): number {
  const params = readMeasureParams(raw);
  return Math.max(1, Math.ceil(params.count / params.perPage));
}
