import type { GeneratorParams } from '../../../kit/generator';
import { sanitizeParams, type ParamRules } from '../../../kit/params';
import { vocabCategoryOrder } from '../vocabulary/vocabulary';
import { PICTURE_HINTS, PINYIN_SET_KEYS, PINYIN_TYPES, pinyinSets, type PictureHint, type PinyinSetKey, type PinyinType } from './pinyinTables';

export const pinyinDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  type: 'trace',
  set: 'finals_simple',
  rows: 6,
  cols: 5,
  pages: 1,
  withAnswer: false,
  decorate: true,
  childName: '',
  seed: 1,
  picturePerPage: 16,
  pictureHint: 'initial',
  pictureCategory: 'all',
});

export const CHILD_NAME_LIMIT = 12;
export const PAGES_MAX = 20;

export const pinyinParamRules: ParamRules = {
  type: { kind: 'enum', values: PINYIN_TYPES },
  // An unknown set would leave the trace type nothing to count pages by.
  set: { kind: 'enum', values: PINYIN_SET_KEYS },
  rows: { kind: 'int', min: 1, max: 8 },
  cols: { kind: 'int', min: 1, max: 8 },
  pages: { kind: 'int', min: 1, max: PAGES_MAX },
  withAnswer: { kind: 'bool' },
  decorate: { kind: 'bool' },
  childName: { kind: 'text', maxLength: CHILD_NAME_LIMIT },
  seed: { kind: 'seed' },
  // Only 12 and 16 are layouts; other saved numbers (0 among them) take 16 when read.
  picturePerPage: { kind: 'int', min: 0, max: 16 },
  pictureHint: { kind: 'enum', values: PICTURE_HINTS },
  pictureCategory: { kind: 'enum', values: ['all', ...vocabCategoryOrder] },
};

export interface PinyinParams {
  type: PinyinType;
  set: PinyinSetKey;
  rows: number;
  cols: number;
  pages: number;
  withAnswer: boolean;
  decorate: boolean;
  childName: string;
  seed: number;
  /** 12 (three columns) or 16 (four columns). */
  picturePerPage: 12 | 16;
  pictureHint: PictureHint;
  pictureCategory: string;
}

export function readPinyinParams(raw: unknown): PinyinParams {
  const p = sanitizeParams(raw, pinyinDefaultParams, pinyinParamRules);
  return {
    type: p.type as PinyinType,
    set: p.set as PinyinSetKey,
    rows: p.rows as number,
    cols: p.cols as number,
    pages: p.pages as number,
    withAnswer: p.withAnswer as boolean,
    decorate: p.decorate as boolean,
    childName: p.childName as string,
    seed: p.seed as number,
    picturePerPage: p.picturePerPage === 12 ? 12 : 16,
    pictureHint: p.pictureHint as PictureHint,
    pictureCategory: p.pictureCategory as string,
  };
}

/** Trace sheets stop when the set runs out (a page more would only repeat it); the others print `pages`. */
export function pinyinPageCount(raw: unknown): number {
  const params = readPinyinParams(raw);
  if (params.type === 'trace') return Math.min(params.pages, Math.max(1, pinyinSets[params.set].length));
  return Math.max(1, params.pages);
}
