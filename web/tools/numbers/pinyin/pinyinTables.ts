import type { ParamPreset } from '../../../kit/panel/controls';
import type { PageTheme } from '../../../kit/theme';
import { themeOfRow } from '../tracing/tracingTables';

export type PinyinType = 'trace' | 'tone' | 'picture';
export type PinyinSetKey = 'initials' | 'finals_simple' | 'finals_complex' | 'wholes' | 'common_chars';
export type PictureHint = 'none' | 'initial' | 'final';

export const PINYIN_TYPES: readonly PinyinType[] = ['trace', 'tone', 'picture'];
export const PINYIN_SET_KEYS: readonly PinyinSetKey[] = ['initials', 'finals_simple', 'finals_complex', 'wholes', 'common_chars'];
export const PICTURE_HINTS: readonly PictureHint[] = ['none', 'initial', 'final'];

export const pinyinSets: Readonly<Record<PinyinSetKey, readonly string[]>> = {
  initials: 'b p m f d t n l g k h j q x zh ch sh r z c s y w'.split(' '),
  finals_simple: 'a o e i u ü'.split(' '),
  finals_complex: 'ai ei ui ao ou iu ie üe er an en in un ün ang eng ing ong'.split(' '),
  wholes: 'zhi chi shi ri zi ci si yi wu yu ye yue yuan yin yun ying'.split(' '),
  common_chars: (
    'ma mo me mi mu ba bo bi bu pa po pi pu fa fo fu da de di du ta te ti tu na ne ni nu la le li lu ga ge gu ' +
    'ka ke ku ha he hu ji qi xi za ze zu ca ce cu sa se su zha zhe zhu cha che chu sha she shu re ru ya ye yi wu wa wo'
  ).split(' '),
};

export const pinyinSetLabels: Readonly<Record<PinyinSetKey, string>> = {
  initials: '声母',
  finals_simple: '单韵母',
  finals_complex: '复韵母',
  wholes: '整体认读',
  common_chars: '常见音节',
};

export const pinyinTypeLabels: Readonly<Record<PinyinType, string>> = { trace: '描红练写', tone: '四声标注', picture: '看图写拼音' };
export const pinyinHintLabels: Readonly<Record<PictureHint, string>> = { none: '全空', initial: '首字母', final: '韵母' };

/** The marked vowels of tones 1 to 4. */
export const toneMarks: Readonly<Record<string, readonly [string, string, string, string]>> = {
  a: ['ā', 'á', 'ǎ', 'à'],
  o: ['ō', 'ó', 'ǒ', 'ò'],
  e: ['ē', 'é', 'ě', 'è'],
  i: ['ī', 'í', 'ǐ', 'ì'],
  u: ['ū', 'ú', 'ǔ', 'ù'],
  ü: ['ǖ', 'ǘ', 'ǚ', 'ǜ'],
};

export const pinyinPresets: readonly ParamPreset[] = [
  { key: 'trace-finals', label: '单韵母描红', hint: 'a o e i u ü · 一页搞定', values: { type: 'trace', set: 'finals_simple', rows: 6, cols: 5, pages: 1 } },
  { key: 'trace-initials', label: '声母描红', hint: '23 个声母 · 分 4 次练完', values: { type: 'trace', set: 'initials', rows: 6, cols: 5, pages: 4 } },
  { key: 'trace-complex', label: '复韵母描红', hint: '18 个复韵母 · 分 3 次', values: { type: 'trace', set: 'finals_complex', rows: 6, cols: 5, pages: 3 } },
  { key: 'trace-wholes', label: '整体认读音节', hint: '16 个 · 分 3 次', values: { type: 'trace', set: 'wholes', rows: 6, cols: 5, pages: 3 } },
  { key: 'tone-mark', label: '四声标注', hint: 'ā á ǎ à · 一次 5 个 base', values: { type: 'tone', set: 'common_chars', rows: 5, cols: 4, pages: 2 } },
  {
    key: 'picture-initial',
    label: '看图写拼音',
    hint: '16 张图 · 首字母提示 · 一年级标配',
    values: { type: 'picture', picturePerPage: 16, pictureHint: 'initial', pictureCategory: 'all', pages: 1 },
  },
];

const rows: string[][] = [
  ['字母乐园', 'graduation-cap', 'books', '255 235 190', '255 245 200', 'star', 'sparkles'],
  ['阅读时光', 'open-book', 'hot-beverage', '245 235 220', '240 230 210', 'herb', 'sparkles'],
  ['童话学院', 'magic-wand', 'scroll', '240 225 250', '255 225 240', 'crescent-moon', 'star'],
  ['森林书屋', 'fox', 'notebook', '255 225 205', '220 240 215', 'leaf-fluttering-in-wind', 'herb'],
  ['海边书页', 'water-wave', 'notebook', '220 235 245', '255 235 210', 'droplet', 'star'],
  ['星空学堂', 'crescent-moon', 'open-book', '240 235 250', '240 230 210', 'star', 'dizzy'],
  ['暖阳午后', 'sun', 'leaf-fluttering-in-wind', '255 235 180', '220 240 215', 'herb', 'droplet'],
  ['雪国学堂', 'snowflake', 'books', '225 235 245', '240 240 240', 'sparkles', 'star'],
  ['书海寻宝', 'books', 'gem-stone', '240 230 250', '240 235 250', 'star', 'sparkles'],
  ['小小天才', 'graduation-cap', 'glowing-star', '255 235 190', '255 245 200', 'star', 'glowing-star'],
  ['花园认字', 'rose', 'herb', '255 220 230', '220 245 220', 'cherry-blossom', 'blossom'],
  ['秋天学院', 'fallen-leaf', 'notebook', '255 210 160', '255 230 180', 'maple-leaf', 'sparkles'],
  ['海豚书屋', 'tropical-fish', 'open-book', '210 235 255', '220 245 255', 'water-wave', 'droplet'],
  ['熊猫班级', 'panda', 'books', '230 245 230', '240 240 240', 'herb', 'leaf-fluttering-in-wind'],
  ['彩笔时光', 'paintbrush', 'rainbow', '255 235 200', '240 230 255', 'sparkles', 'star'],
  ['节日学堂', 'balloon', 'wrapped-gift', '255 215 225', '255 230 235', 'party-popper', 'sparkles'],
  ['农场认字', 'rabbit', 'mushroom', '215 240 210', '235 220 195', 'seedling', 'herb'],
  ['宇宙拼音', 'rocket', 'glowing-star', '210 220 255', '230 215 255', 'star', 'dizzy'],
  ['音乐课堂', 'guitar', 'musical-notes', '255 220 190', '235 215 255', 'sparkles', 'star'],
  ['城堡故事', 'castle', 'scroll', '235 220 255', '255 235 190', 'sparkles', 'star'],
  ['龙的字典', 'dragon', 'open-book', '215 240 220', '235 215 255', 'sparkles', 'glowing-star'],
  ['冬天的诗', 'snowflake', 'pencil', '220 235 255', '240 245 255', 'sparkles', 'star'],
  ['蝴蝶书签', 'butterfly', 'open-book', '255 230 245', '230 255 235', 'cherry-blossom', 'herb'],
  ['科学拼音', 'light-bulb', 'books', '255 245 200', '210 235 255', 'sparkles', 'star'],
  ['极地学堂', 'penguin', 'blue-book', '215 235 250', '235 243 250', 'snowflake', 'sparkles'],
  ['深海识字', 'whale', 'open-book', '205 230 250', '220 240 250', 'water-wave', 'spiral-shell'],
  ['夜读猫头鹰', 'owl', 'closed-book', '225 220 245', '235 230 248', 'crescent-moon', 'star'],
  ['向日葵书桌', 'sunflower', 'notebook', '255 240 195', '225 240 200', 'honeybee', 'seedling'],
  ['马戏拼音', 'carousel-horse', 'ticket', '255 220 230', '255 235 205', 'star', 'sparkles'],
  ['调色板课堂', 'artist-palette', 'crayon', '255 230 220', '235 230 255', 'sparkles', 'star'],
  ['小鹿森林', 'deer', 'green-book', '230 220 200', '220 245 215', 'four-leaf-clover', 'leaf-fluttering-in-wind'],
  ['糖果识字', 'lollipop', 'cupcake', '255 225 240', '255 235 225', 'sparkles', 'star'],
  ['郁金香书屋', 'tulip', 'open-book', '255 225 235', '225 245 225', 'cherry-blossom', 'blossom'],
  ['小提琴课', 'violin', 'musical-notes', '245 225 200', '235 220 250', 'sparkles', 'star'],
  ['魔法水晶', 'crystal-ball', 'scroll', '225 220 250', '240 228 250', 'sparkles', 'glowing-star'],
  ['日出朗读', 'sunrise-over-mountains', 'open-book', '255 230 195', '255 240 210', 'sun', 'sparkles'],
  ['银河拼音', 'milky-way', 'books', '210 218 250', '228 222 250', 'star', 'glowing-star'],
];

export const pinyinThemes: readonly PageTheme[] = rows.map(themeOfRow);
