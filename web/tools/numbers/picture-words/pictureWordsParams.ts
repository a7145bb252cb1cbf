import type { GeneratorParams } from '../../../kit/generator';
import { sanitizeParams, type ParamRules } from '../../../kit/params';
import { hanziDictionary, vocabCategoryOrder } from '../vocabulary/vocabulary';

export type WordLevel = 'all' | 'easy' | 'medium' | 'hard';
export type CardLayout = 1 | 4 | 9;

export const WORD_LEVELS: readonly WordLevel[] = ['all', 'easy', 'medium', 'hard'];
export const CARD_LAYOUTS: readonly CardLayout[] = [1, 4, 9];
export const wordLevelLabels: Readonly<Record<WordLevel, string>> = { all: '全部', easy: '简单', medium: '中等', hard: '复杂' };
export const wordLevelEnglish: Readonly<Record<WordLevel, string>> = { all: 'All', easy: 'Easy', medium: 'Medium', hard: 'Hard' };
export const cardLayoutLabels: Readonly<Record<CardLayout, string>> = { 1: '1 卡/页', 4: '4 卡/页', 9: '9 卡/页' };

export const pictureWordsDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  category: 'all',
  level: 'all',
  perPage: 4,
  showPinyin: true,
  showGrid: true,
  count: 8,
  decorate: true,
  seed: 1,
});

/** The whole dictionary once over: the panel never asks for more cards than its filter holds. */
export const COUNT_MAX = hanziDictionary.length;

export const pictureWordsParamRules: ParamRules = {
  category: { kind: 'enum', values: ['all', ...vocabCategoryOrder] },
  level: { kind: 'enum', values: WORD_LEVELS },
  // 0 and other numbers without a layout pass through here and take the default below.
  perPage: { kind: 'int', min: 0, max: 9 },
  showPinyin: { kind: 'bool' },
  showGrid: { kind: 'bool' },
  count: { kind: 'int', min: 1, max: COUNT_MAX },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface PictureWordsParams {
  category: string;
  level: WordLevel;
  perPage: CardLayout;
  showPinyin: boolean;
  showGrid: boolean;
  count: number;
  decorate: boolean;
  seed: number;
}

export function readPictureWordsParams(raw: unknown): PictureWordsParams {
  const p = sanitizeParams(raw, pictureWordsDefaultParams, pictureWordsParamRules);
  // Only the three layouts exist; any other saved number (0 among them) takes the default.
  const perPage = CARD_LAYOUTS.includes(p.perPage as CardLayout) ? (p.perPage as CardLayout) : 4;
  return {
    category: p.category as string,
    level: p.level as WordLevel,
    perPage,
    showPinyin: p.showPinyin as boolean,
    showGrid: p.showGrid as boolean,
    count: p.count as number,
    decorate: p.decorate as boolean,
    seed: p.seed as number,
  };
}

export function pictureWordsPageCount(raw: unknown): number {
  const params = readPictureWordsParams(raw);
  return Math.max(1, Math.ceil(params.count / params.perPage));
}
