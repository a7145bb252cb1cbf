import type { PageTheme } from '../../../kit/theme';
import { themeRow as row } from '../common/palettes';

export type SudokuSize = 4 | 6 | 9;
export type SudokuDifficulty = 'easy' | 'medium' | 'hard';

export const SUDOKU_SIZES: readonly SudokuSize[] = [4, 6, 9];
export const SUDOKU_DIFFICULTIES: readonly SudokuDifficulty[] = ['easy', 'medium', 'hard'];
export const SUDOKU_PER_PAGE = [1, 2, 4] as const;
export const SUDOKU_COUNT_MAX = 40;

/** Rows × columns of one box: a band is that many rows, a stack that many columns. */
export const sudokuBoxShape: Readonly<Record<SudokuSize, { bandH: number; stackW: number }>> = {
  4: { bandH: 2, stackW: 2 },
  6: { bandH: 2, stackW: 3 },
  9: { bandH: 3, stackW: 3 },
};

export const sudokuDifficulties: Readonly<Record<SudokuDifficulty, { label: string; share: number }>> = {
  easy: { label: '简单', share: 0.7 },
  medium: { label: '中等', share: 0.55 },
  hard: { label: '困难', share: 0.42 },
};

/** Digits shown on a new puzzle: at least two, the share of all cells rounded half up. */
export function sudokuGivens(size: number, difficulty: SudokuDifficulty): number {
  return Math.max(2, Math.floor(size * size * sudokuDifficulties[difficulty].share + 0.5));
}

export const sudokuSizeOptions: ReadonlyArray<{ size: SudokuSize; level: string; ages: string }> = [
  { size: 4, level: '入门', ages: '3-6 岁' },
  { size: 6, level: '进阶', ages: '5-8 岁' },
  { size: 9, level: '标准', ages: '7 岁+' },
];

export const sudokuPerPageOptions = [
  { perPage: 1, label: '1 题/页', sub: '大格清晰' },
  { perPage: 2, label: '2 题/页', sub: '纵向叠放' },
  { perPage: 4, label: '4 题/页', sub: '2×2 排版' },
] as const;

/** The note under "每页题数" for the current size and layout. */
export function sudokuLayoutHint(size: number, perPage: number): string {
  if (size === 9 && perPage === 4) return '提示：9×9 + 4 题/页 单元格非常小，建议改回 1 题/页';
  if (size === 9 && perPage === 2) return '提示：9×9 + 2 题/页 数字偏小，5 岁以下不建议';
  if (size === 6 && perPage === 4) return '提示：6×6 + 4 题/页 单元格较小，建议 5 岁以上使用';
  return '每题数独独立编号，可剪开发给孩子';
}

// Page themes; the order is part of every sheet (a seed picks by index).
export const sudokuThemes: readonly PageTheme[] = [
  { title: '数字工坊', start: 'abacus', end: 'input-numbers', startBg: [220, 230, 245], endBg: [235, 235, 240], ambient: ['gear', 'sparkles'] },
  row('智慧城堡', 'castle', 'crown', 'magic'),
  row('小小侦探', 'detective', 'magnifying-glass-tilted-left', 'town'),
  row('拼图乐园', 'puzzle', 'building-blocks', 'toy'),
  row('星空数独', 'glowing-star', 'crescent-moon', 'night'),
  row('花园数字', 'tulip', 'sunflower', 'garden'),
  row('海洋数独', 'dolphin', 'spiral-shell', 'sea'),
  row('森林数字', 'evergreen-tree', 'fox', 'forest'),
  row('太空数独', 'rocket', 'ringed-planet', 'space'),
  { title: '魔法学院', start: 'magic-wand', end: 'sparkles', startBg: [240, 225, 250], endBg: [255, 225, 240], ambient: ['crescent-moon', 'star'] },
  row('机器人学校', 'toy-robot', 'gear', 'school'),
  row('彩虹工厂', 'rainbow', 'artist-palette', 'sky'),
  { title: '水果工坊', start: 'apple', end: 'watermelon', startBg: [255, 220, 215], endBg: [255, 240, 200], ambient: ['cherry-blossom', 'sparkles'] },
  row('甜品数学', 'cupcake', 'doughnut', 'sweet'),
  row('雪国谜题', 'snowman', 'snowflake', 'snow'),
  row('动物学院', 'panda', 'graduation-cap', 'school'),
  row('春日谜题', 'cherry-blossom', 'tulip', 'blossom'),
  row('秋日数独', 'maple-leaf', 'chestnut', 'autumn'),
  row('美食数独', 'pizza', 'hamburger', 'fruit'),
  row('古典书房', 'scroll', 'ink-brush', 'autumn'),
  row('丛林猎手', 'tiger', 'palm-tree', 'forest'),
  row('海盗寻宝', 'pirate-flag', 'money-bag', 'sea'),
  row('节日数独', 'balloon', 'wrapped-gift', 'festival'),
  row('龙的迷宫', 'dragon', 'gem-stone', 'magic'),
  row('童话数独', 'unicorn', 'castle', 'magic'),
  row('音乐数学', 'musical-note', 'piano', 'music'),
  row('昆虫王国', 'ladybug', 'butterfly', 'garden'),
  row('花间小虫', 'honeybee', 'blossom', 'blossom'),
  row('萤火夜谭', 'firefly', 'crescent-moon', 'night'),
  row('海底数独', 'octopus', 'tropical-fish', 'sea'),
  row('珊瑚谜题', 'coral', 'clownfish', 'sea'),
  row('水母乐园', 'jellyfish', 'seahorse', 'sea'),
  row('丛林数独', 'monkey', 'banana', 'forest'),
  row('草原学院', 'zebra', 'giraffe', 'sun'),
  row('熊猫书院', 'panda', 'bamboo', 'forest'),
  row('雪原伙伴', 'penguin', 'polar-bear', 'snow'),
  row('玩具工坊', 'teddy-bear', 'toy-train', 'toy'),
  { title: '游戏乐园', start: 'carousel-horse', end: 'kite', startBg: [255, 225, 235], endBg: [225, 235, 250], ambient: ['yo-yo', 'star'] },
  row('乐器小队', 'guitar', 'drum', 'music'),
  row('音符迷宫', 'musical-notes', 'trumpet', 'music'),
  row('水果工坊II', 'grapes', 'strawberry', 'fruit'),
  row('葡萄庄园', 'grapes', 'picking-fruit', 'fruit'),
];
