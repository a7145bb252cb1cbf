import type { PageTheme } from '../../../kit/theme';
import { themeOfRow } from '../tracing/tracingTables';
import { measureNounsNotDrawn, measureWordGroups, measureWordNouns } from './measureWordTable';

export { measureWordGroups };

export interface MeasureWordEntry {
  /** The noun: one to four characters, letters allowed (T恤, 卡拉OK). */
  word: string;
  /** Its measure word, one character. */
  primary: string;
  slug: string;
  /** The measure-word group; always the same as `primary`. */
  group: string;
}

/** Every noun, group by group in panel order. */
export const measureWordTable: readonly MeasureWordEntry[] = measureWordGroups.flatMap((group) =>
  measureWordNouns[group].split(' ').map((pair) => {
    const [word, slug] = pair.split(':');
    return { word, primary: group, slug, group };
  }),
);

/** The nouns the cards draw: the table without the nouns it keeps out of the cards. */
export const drawnMeasureWords: readonly MeasureWordEntry[] = measureWordTable.filter((entry) => !measureNounsNotDrawn.has(entry.word));

export type MeasureLayout = 6 | 8 | 12;
export const MEASURE_LAYOUTS: readonly MeasureLayout[] = [6, 8, 12];
export const measureLayoutLabels: Readonly<Record<MeasureLayout, string>> = { 6: '6 卡/页', 8: '8 卡/页', 12: '12 卡/页' };
export const measureGridLabels: Readonly<Record<MeasureLayout, string>> = { 6: '2×3 大格', 8: '2×4 中格', 12: '3×4 小格' };

const rows: string[][] = [
  ['清晨', 'sun-with-face', 'cloud', '255 235 200', '240 235 220', 'sparkles', 'sun'],
  ['彩虹', 'rainbow', 'sparkles', '255 230 245', '240 230 250', 'star', 'two-hearts'],
  ['花园', 'rose', 'cherry-blossom', '255 225 235', '255 235 220', 'herb', 'leaf-fluttering-in-wind'],
  ['森林', 'deciduous-tree', 'mushroom', '220 240 215', '240 230 215', 'leaf-fluttering-in-wind', 'herb'],
  ['海边', 'sailboat', 'fish', '220 235 250', '240 245 250', 'droplet', 'sparkles'],
  ['厨房', 'steaming-bowl', 'fork-and-knife', '255 235 215', '255 230 210', 'sparkles', 'spoon'],
  ['夜空', 'ringed-planet', 'rocket', '225 220 245', '235 230 250', 'star', 'sparkles'],
  ['动物乐园', 'rabbit', 'dog-face', '255 235 200', '255 225 220', 'paw-prints', 'sparkles'],
  ['节日', 'wrapped-gift', 'balloon', '255 225 230', '255 230 235', 'sparkles', 'two-hearts'],
  ['学习角', 'books', 'pencil', '240 230 245', '240 235 220', 'sparkles', 'star'],
  ['市场', 'apple', 'carrot', '255 235 210', '220 245 220', 'strawberry', 'watermelon'],
  ['教室', 'notebook', 'pencil', '230 240 250', '255 245 200', 'books', 'star'],
  ['秋收', 'mushroom', 'fallen-leaf', '245 230 210', '255 235 200', 'maple-leaf', 'herb'],
  ['运动会', 'soccer-ball', 'trophy', '225 245 220', '255 240 210', 'sun', 'sparkles'],
  ['春天田野', 'butterfly', 'tulip', '255 225 240', '225 245 220', 'blossom', 'herb'],
  ['旅行出发', 'airplane', 'spiral-shell', '220 235 250', '255 240 220', 'cloud', 'star'],
  ['音乐厅', 'guitar', 'musical-notes', '240 230 250', '255 240 220', 'sparkles', 'star'],
  ['图书馆', 'open-book', 'scroll', '245 235 220', '255 240 210', 'books', 'star'],
  // A hospital page shows the hospital itself.
  ['医院', 'hospital', 'notebook', '220 235 245', '240 245 250', 'star', 'cloud'],
  ['超市', 'shopping-cart', 'watermelon', '255 235 210', '225 245 215', 'sparkles', 'star'],
  ['游乐园', 'balloon', 'carousel-horse', '255 225 240', '255 240 220', 'sparkles', 'party-popper'],
  ['下雨天', 'umbrella', 'droplet', '225 235 245', '220 230 240', 'cloud', 'water-wave'],
  ['宠物角落', 'rabbit', 'dog-face', '255 230 215', '255 235 225', 'paw-prints', 'sparkles'],
  ['太空站', 'rocket', 'ringed-planet', '220 225 245', '235 225 250', 'star', 'glowing-star'],
  ['冬天雪人', 'snowman', 'snowflake', '225 235 245', '235 240 250', 'sparkles', 'star'],
  ['甜品店', 'ice-cream', 'cupcake', '255 230 240', '255 240 225', 'doughnut', 'candy'],
  ['沙滩', 'beach-with-umbrella', 'spiral-shell', '255 240 210', '220 240 245', 'tropical-fish', 'sun'],
  ['马戏团', 'circus-tent', 'carousel-horse', '255 225 230', '255 235 220', 'ticket', 'ferris-wheel'],
  ['乐队', 'violin', 'trumpet', '240 230 245', '255 240 215', 'musical-notes', 'drum'],
  ['农场丰收', 'tractor', 'sheaf-of-rice', '245 235 205', '255 235 200', 'ear-of-corn', 'maple-leaf'],
  ['海洋', 'whale', 'dolphin', '215 235 248', '225 240 245', 'octopus', 'crab'],
  ['万圣节', 'jack-o-lantern', 'ghost', '250 230 205', '235 228 240', 'candy', 'bat'],
];

export const measureThemes: readonly PageTheme[] = rows.map(themeOfRow);
