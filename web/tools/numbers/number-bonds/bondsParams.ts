import { countTopicKeys, countTopicPoolForLimit, RANDOM_TOPIC } from '../../../catalogue/countPools';
import type { GeneratorParams } from '../../../kit/generator';
import { sanitizeParams, type ParamRules } from '../../../kit/params';

export type BondMode = 'pictorial' | 'numeric';

export const bondsDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  topic: 'random',
  mode: 'pictorial',
  range: 10,
  itemsPerPage: 4,
  count: 4,
  withAnswer: false,
  decorate: true,
  seed: 1,
});

export const bondsParamRules: ParamRules = {
  topic: { kind: 'enum', values: [RANDOM_TOPIC, ...countTopicKeys] },
  mode: { kind: 'enum', values: ['pictorial', 'numeric'] },
  range: { kind: 'int', min: 0, max: 20 },
  itemsPerPage: { kind: 'int', min: 0, max: 6 },
  count: { kind: 'int', min: 1, max: 100 },
  withAnswer: { kind: 'bool' },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface BondsParams {
  topic: string;
  mode: BondMode;
  /** 10 (wholes 3 to 10) or 20 (wholes 11 to 20); the pictorial mode always counts to 10. */
  range: 10 | 20;
  itemsPerPage: 4 | 6;
  count: number;
  withAnswer: boolean;
  decorate: boolean;
  seed: number;
}

export function readBondsParams(raw: unknown): BondsParams {
  const p = sanitizeParams(raw, bondsDefaultParams, bondsParamRules);
  const mode = p.mode as BondMode;
  return {
    topic: p.topic as string,
    mode,
    range: mode === 'numeric' && p.range === 20 ? 20 : 10,
    itemsPerPage: p.itemsPerPage === 6 ? 6 : 4,
    count: p.count as number,
    withAnswer: p.withAnswer as boolean,
    decorate: p.decorate as boolean,
    seed: p.seed as number,
  };
}

/** Pages the topic's pool fills without a picture coming back (the smallest pool for "random"). */
export function bondsPageLimit(params: BondsParams): number {
  return Math.max(1, Math.ceil(countTopicPoolForLimit(params.topic).length / params.itemsPerPage));
}

/** The pages of the sheet: `count`, whatever the pool; past the pool the pictures come round again. */
export function bondsPageCount(raw: unknown): number {
  return Math.max(1, readBondsParams(raw).count);
}

/** The pages the panel shows: `count`, or the pool's limit when that is lower (`count` stays as it is). */
export function bondsShownPages(params: BondsParams): number {
  return Math.max(1, Math.min(params.count, bondsPageLimit(params)));
}
