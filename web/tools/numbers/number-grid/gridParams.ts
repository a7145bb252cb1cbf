import { countTopicKeys, countTopics, isCountTopicKey, RANDOM_TOPIC } from '../../../catalogue/countPools';
import type { GeneratorParams } from '../../../kit/generator';
import { sanitizeParams, type ParamRules } from '../../../kit/params';

export const NUMBER_STARTS = [1, 26, 51, 76] as const;
export const ICON_COUNTS = [6, 8, 10] as const;
export const numberRangeLabels: Readonly<Record<number, string>> = { 1: '1 - 25', 26: '26 - 50', 51: '51 - 75', 76: '76 - 100' };

export const gridDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  topic: 'random',
  numberStart: 1,
  iconCount: 8,
  count: 4,
  withAnswer: false,
  decorate: true,
  seed: 1,
});

export const gridParamRules: ParamRules = {
  topic: { kind: 'enum', values: [RANDOM_TOPIC, ...countTopicKeys] },
  numberStart: { kind: 'int', min: 0, max: 76 },
  iconCount: { kind: 'int', min: 0, max: 10 },
  count: { kind: 'int', min: 1, max: 100 },
  withAnswer: { kind: 'bool' },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface GridParams {
  topic: string;
  numberStart: (typeof NUMBER_STARTS)[number];
  iconCount: (typeof ICON_COUNTS)[number];
  count: number;
  withAnswer: boolean;
  decorate: boolean;
  seed: number;
}

export function readGridParams(raw: unknown): GridParams {
  const p = sanitizeParams(raw, gridDefaultParams, gridParamRules);
  const start = NUMBER_STARTS.find((value) => value === p.numberStart) ?? 1;
  const icons = ICON_COUNTS.find((value) => value === p.iconCount) ?? 8;
  return {
    topic: p.topic as string,
    numberStart: start,
    iconCount: icons,
    count: p.count as number,
    withAnswer: p.withAnswer as boolean,
    decorate: p.decorate as boolean,
    seed: p.seed as number,
  };
}

/** The most pages: 10 for the random mix, else as many as the topic's pool fills. */
export function gridPageLimit(params: GridParams): number {
  if (!isCountTopicKey(params.topic)) return 10;
  return Math.max(1, Math.ceil(countTopics[params.topic].pool.length / params.iconCount));
}

export function gridPageCount(raw: unknown): number {
  const params = readGridParams(raw);
  return Math.max(1, Math.min(params.count, gridPageLimit(params)));
}
