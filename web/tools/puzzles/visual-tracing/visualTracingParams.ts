import { countTopicKeys, countTopics, isCountTopicKey } from '../../../catalogue/countPools';
import type { GeneratorParams } from '../../../kit/generator';
import type { ParamRules } from '../../../kit/params';
import { paramReader } from '../common/params';

export const TRACING_PAIRS = [4, 5, 6] as const;
export const TRACING_RANDOM_PAGES = 10;

export const visualTracingDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  topic: 'random',
  layout: 'linear',
  itemCount: 5,
  count: 4,
  withAnswer: false,
  decorate: true,
  seed: 1,
});

export const visualTracingParamRules: ParamRules = {
  topic: { kind: 'enum', values: ['random', ...countTopicKeys] },
  layout: { kind: 'enum', values: ['linear', 'circular'] },
  itemCount: { kind: 'oneOf', values: TRACING_PAIRS },
  count: { kind: 'int', min: 1, max: 100 },
  withAnswer: { kind: 'bool' },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface VisualTracingParams {
  topic: string;
  layout: 'linear' | 'circular';
  itemCount: 4 | 5 | 6;
  count: number;
  withAnswer: boolean;
  decorate: boolean;
  seed: number;
}

export const readVisualTracingParams = paramReader<VisualTracingParams>(visualTracingDefaultParams, visualTracingParamRules);

/** Pages a topic fills without repeating a picture: its pool over two pictures per pair; 10 for a mix. */
export function visualTracingPageLimit(params: VisualTracingParams): number {
  if (!isCountTopicKey(params.topic)) return TRACING_RANDOM_PAGES;
  return Math.max(1, Math.ceil(countTopics[params.topic].pool.length / (2 * params.itemCount)));
}

/** The pages of the sheet: `count`; past the topic's limit its pictures come round again. */
export function visualTracingPageCount(params: VisualTracingParams): number {
  return Math.max(1, params.count);
}

/** The pages the panel shows: `count`, capped at the topic's limit (`count` itself stays as it is). */
export function visualTracingShownPages(params: VisualTracingParams): number {
  return Math.max(1, Math.min(params.count, visualTracingPageLimit(params)));
}
