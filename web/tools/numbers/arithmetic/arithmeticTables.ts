import type { ParamPreset } from '../../../kit/panel/controls';

export type Difficulty = 'easy' | 'medium' | 'hard';
export type Operation = '+' | '-' | '*';
export type BlankMode = 'classic' | 'mixed';

export interface DifficultyRow {
  key: Difficulty;
  /** Printed on the sheet's info line. */
  label: string;
  /** Printed without the CJK font. */
  englishLabel: string;
  max: number;
}

export const arithmeticDifficulties: readonly DifficultyRow[] = [
  { key: 'easy', label: '简单 (0-10)', englishLabel: 'Easy 0-10', max: 10 },
  { key: 'medium', label: '中等 (0-20)', englishLabel: 'Medium 0-20', max: 20 },
  { key: 'hard', label: '困难 (0-100)', englishLabel: 'Hard 0-100', max: 100 },
];

export const OPERATIONS: readonly Operation[] = ['+', '-', '*'];
export const BLANK_MODES: readonly BlankMode[] = ['classic', 'mixed'];

/** Operator colours (RGB 0-1). */
export const operatorColors: Readonly<Record<Operation, readonly [number, number, number]>> = {
  '+': [0.18, 0.66, 0.34],
  '-': [0.96, 0.55, 0.16],
  '*': [0.49, 0.27, 0.71],
};

/** Number badges take these in turn by problem index. */
export const badgeColors: readonly (readonly [number, number, number])[] = [
  [0.93, 0.27, 0.3],
  [0.96, 0.55, 0.16],
  [0.92, 0.74, 0.04],
  [0.18, 0.66, 0.34],
  [0.1, 0.53, 0.78],
  [0.49, 0.27, 0.71],
];

export const arithmeticPresets: readonly ParamPreset[] = [
  { key: 'ks-20', label: '幼小衔接·20 以内', hint: '加减法 · 经典题型', values: { difficulty: 'medium', ops: ['+', '-'], perPage: 20, blankMode: 'classic' } },
  { key: 'ks-10-mixed', label: '10 以内·三种填空', hint: '练逆向思维', values: { difficulty: 'easy', ops: ['+', '-'], perPage: 16, blankMode: 'mixed' } },
  { key: 'g1-100', label: '一年级·100 以内', hint: '进退位混合', values: { difficulty: 'hard', ops: ['+', '-'], perPage: 20, blankMode: 'classic' } },
  { key: 'mul-table', label: '乘法口诀 1-9', hint: '九九乘法表', values: { difficulty: 'hard', ops: ['*'], perPage: 25, blankMode: 'classic' } },
  { key: 'all-ops', label: '综合训练', hint: '加减乘混合', values: { difficulty: 'medium', ops: ['+', '-', '*'], perPage: 20, blankMode: 'mixed' } },
  { key: 'easy-add', label: '10 以内·加法启蒙', hint: '刚学加法，慢慢来', values: { difficulty: 'easy', ops: ['+'], perPage: 16, blankMode: 'classic' } },
  { key: 'ks-20-mixed', label: '20 以内·三种填空', hint: '加减 + 逆向，一年级强化', values: { difficulty: 'medium', ops: ['+', '-'], perPage: 20, blankMode: 'mixed' } },
  { key: 'g2-100-mul', label: '二年级·100 以内 + 乘法', hint: '加减进退位 + 九九表', values: { difficulty: 'hard', ops: ['+', '-', '*'], perPage: 24, blankMode: 'classic' } },
  { key: 'mul-mixed', label: '乘法·三种填空', hint: 'a×_=ans / _×b=ans / a×b=_', values: { difficulty: 'hard', ops: ['*'], perPage: 25, blankMode: 'mixed' } },
];
