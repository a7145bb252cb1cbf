import type { PictureSlug } from '../../../catalogue/pictureCatalogue';
import type { PageTheme } from '../../../kit/theme';
import { themeOfRow } from '../tracing/tracingTables';
import { vocabularyLists } from './vocabularyRows';

// The picture-word dictionary shared by the picture-word cards and the picture pinyin sheets.

export interface HanziEntry {
  /** The character; in a word entry the word's first character. */
  char: string;
  /** The whole word, in word entries only. */
  word?: string;
  /** Tone-marked pinyin, one syllable per character separated by single blanks. */
  pinyin: string;
  emoji: PictureSlug;
  category: string;
  level: 1 | 2 | 3;
  hint: string;
}

function entryOfRow(row: string, category: string, kind: 'characters' | 'words'): HanziEntry {
  const [text, pinyin, emoji, level, hint] = row.split('|');
  const entry: HanziEntry = { char: [...text][0], pinyin, emoji, category, level: Number(level) as 1 | 2 | 3, hint };
  if (kind === 'words') entry.word = text;
  return entry;
}

/** Every entry, list after list in the authored order (the order seeded sheets shuffle). */
export const hanziDictionary: readonly HanziEntry[] = vocabularyLists.flatMap((list) =>
  list.rows.map((row) => entryOfRow(row, list.category, list.kind)),
);

/** The word entries, in dictionary order. */
export const wordEntries: readonly HanziEntry[] = hanziDictionary.filter((entry) => entry.word !== undefined);

type CategoryRow = [key: string, label: string, ...theme: string[]];

const categoryRows: CategoryRow[] = [
  ['animals', '动物', '动物认字', 'cat-face', 'dog-face', '255 225 200', '255 235 180', 'herb', 'leaf-fluttering-in-wind'],
  ['food', '食物', '食物认字', 'apple', 'strawberry', '255 225 235', '255 220 220', 'sparkles', 'cherry-blossom'],
  ['nature', '自然', '自然认字', 'deciduous-tree', 'cherry-blossom', '220 240 215', '240 225 200', 'leaf-fluttering-in-wind', 'herb'],
  ['body', '身体', '身体认字', 'eye', 'ear', '255 230 220', '255 225 235', 'sparkles', 'two-hearts'],
  ['family', '家庭', '家庭认字', 'man', 'woman', '255 235 200', '255 225 210', 'two-hearts', 'sparkles'],
  ['objects', '物品', '物品认字', 'automobile', 'books', '220 230 245', '240 240 245', 'star', 'sparkles'],
  ['numbers', '数字方位', '数字方位', 'input-numbers', 'compass', '240 225 250', '225 220 245', 'sparkles', 'dizzy'],
  ['colors', '颜色', '颜色认字', 'paintbrush', 'rainbow', '255 230 240', '240 230 250', 'sparkles', 'blossom'],
  ['weather', '天气', '天气认字', 'sun', 'umbrella', '220 235 250', '240 240 245', 'cloud', 'droplet'],
  ['school', '学习', '学习认字', 'graduation-cap', 'pencil', '255 235 200', '220 230 245', 'star', 'sparkles'],
  ['instruments', '乐器', '乐器认字', 'guitar', 'piano', '240 225 250', '255 235 215', 'musical-note', 'sparkles'],
  ['actions', '动作', '动作认字', 'man-running', 'person-walking', '255 235 215', '220 240 215', 'sparkles', 'sun'],
  ['festival', '节日', '节日认字', 'red-envelope', 'moon-cake', '255 230 230', '255 240 215', 'firecracker', 'red-paper-lantern'],
  ['fruits', '水果', '水果', 'apple', 'strawberry', '220 240 215', '240 250 220', 'cherry-blossom', 'seedling'],
  ['vegetables', '蔬菜', '蔬菜', 'carrot', 'tomato', '225 240 210', '238 248 215', 'seedling', 'herb'],
  ['fast-food', '快餐', '快餐', 'hamburger', 'french-fries', '255 240 200', '255 235 190', 'sparkles', 'star'],
  ['rooms', '家', '家', 'house', 'bed', '235 225 250', '240 230 250', 'window', 'couch-and-lamp'],
  ['daily-life', '我的一天', '我的一天', 'sleeping-face', 'school', '255 225 235', '255 230 240', 'sparkles', 'two-hearts'],
  ['ocean', '海洋动物', '海洋动物', 'octopus', 'dolphin', '215 235 250', '205 230 242', 'water-wave', 'spiral-shell'],
  ['vehicles', '交通工具', '交通工具', 'automobile', 'airplane', '220 230 250', '238 240 248', 'cloud', 'sun'],
  ['sports', '运动', '运动', 'soccer-ball', 'trophy', '255 235 200', '225 242 218', 'sparkles', 'star'],
  ['insects', '昆虫', '昆虫', 'honeybee', 'butterfly', '255 248 205', '225 238 248', 'blossom', 'herb'],
  ['jobs', '职业', '职业', 'briefcase', 'astronaut', '220 235 250', '225 240 248', 'sparkles', 'star'],
  ['clothes', '衣物', '衣物', 't-shirt', 'dress', '255 230 245', '250 225 255', 'ribbon', 'sparkles'],
];

/** The 24 category keys in panel order. */
export const vocabCategoryOrder: readonly string[] = categoryRows.map(([key]) => key);

export const vocabCategoryLabels: Readonly<Record<string, string>> = Object.fromEntries(categoryRows.map(([key, label]) => [key, label]));

export const vocabCategoryThemes: Readonly<Record<string, PageTheme>> = Object.fromEntries(
  categoryRows.map(([key, , ...theme]) => [key, themeOfRow(theme)]),
);
