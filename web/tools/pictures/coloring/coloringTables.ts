// The coloring sheet's tables. Their order is part of the seeded output (families, styles, pictures).

export type Difficulty = 'easy' | 'medium' | 'hard';
export const DIFFICULTIES: readonly Difficulty[] = ['easy', 'medium', 'hard'];

export const coloringDifficultyLabels: Readonly<Record<Difficulty, string>> = { easy: '简单', medium: '中等', hard: '复杂' };
export const coloringDifficultyEnglish: Readonly<Record<Difficulty, string>> = { easy: 'Easy', medium: 'Medium', hard: 'Hard' };

export interface FamilyRow {
  code: string;
  label: string;
  /** English label, for pages without the CJK font. */
  english: string;
  emoji: string;
  variantCount: number;
}

/** The vector art families, mandala first. */
export const coloringFamilyRows: readonly FamilyRow[] = [
  { code: 'mandala', label: '几何曼陀罗', english: 'Mandala', emoji: '✦', variantCount: 20 },
  { code: 'butterfly', label: '蝴蝶花园', english: 'Butterflies', emoji: 'butterfly', variantCount: 4 },
  { code: 'flower', label: '花朵植物', english: 'Flowers', emoji: 'cherry-blossom', variantCount: 4 },
  { code: 'fish', label: '海洋贝壳', english: 'Sea and shells', emoji: 'tropical-fish', variantCount: 4 },
  { code: 'owl', label: '森林夜晚', english: 'Forest night', emoji: 'owl', variantCount: 4 },
  { code: 'sun', label: '阳光彩虹', english: 'Sun and rainbow', emoji: 'sun', variantCount: 4 },
  { code: 'tree', label: '树木花草', english: 'Trees', emoji: 'deciduous-tree', variantCount: 4 },
  { code: 'cake', label: '甜品派对', english: 'Cake party', emoji: 'birthday-cake', variantCount: 4 },
  { code: 'rocket', label: '太空飞行', english: 'Space flight', emoji: 'rocket', variantCount: 4 },
  { code: 'balloon', label: '天空飞行', english: 'Sky flight', emoji: 'balloon', variantCount: 4 },
  { code: 'house', label: '房屋街景', english: 'Houses', emoji: 'house', variantCount: 4 },
];

/** Picture style's pseudo-family: no vector art. */
export const pictureFamilyRow: FamilyRow = { code: 'picture', label: '主题', english: 'Pictures', emoji: 'art', variantCount: 1 };

export interface StyleGroup {
  code: string;
  label: string;
  familyCodes: readonly string[];
}

export const coloringStyles: readonly StyleGroup[] = [
  { code: 'random', label: '全部图样', familyCodes: ['flower', 'butterfly', 'tree', 'fish', 'sun', 'balloon', 'rocket', 'cake', 'house', 'owl'] },
  { code: 'garden', label: '花园植物', familyCodes: ['flower', 'butterfly', 'tree'] },
  { code: 'ocean', label: '自然探索', familyCodes: ['fish', 'tree', 'owl'] },
  { code: 'sky-space', label: '天空太空', familyCodes: ['sun', 'balloon', 'rocket'] },
  { code: 'home-life', label: '生活场景', familyCodes: ['cake', 'house'] },
];

export const mandalaSettings: Readonly<Record<Difficulty, { foldChoices: readonly [number, number]; layers: number; centerPetals: readonly [number, number] }>> = {
  easy: { foldChoices: [6, 8], layers: 3, centerPetals: [5, 6] },
  medium: { foldChoices: [8, 10], layers: 4, centerPetals: [6, 8] },
  hard: { foldChoices: [10, 12], layers: 5, centerPetals: [8, 10] },
};

export interface PictureTopicRow {
  code: string;
  label: string;
  english: string;
}

/** The picture topics in panel order. */
export const coloringPictureTopics: readonly PictureTopicRow[] = [
  { code: 'life-growth', label: '生活成长', english: 'Growing up' },
  { code: 'nature-animals', label: '自然动物', english: 'Nature and animals' },
  { code: 'festivals-seasons', label: '节日四季', english: 'Festivals and seasons' },
  { code: 'transport-build', label: '交通建造', english: 'Build and travel' },
  { code: 'adventure', label: '探索冒险', english: 'Adventure' },
  { code: 'fairy-imagination', label: '童话想象', english: 'Fairy tales' },
  { code: 'spring-festival', label: '春节', english: 'Spring Festival' },
  { code: 'mid-autumn', label: '中秋', english: 'Mid-Autumn' },
  { code: 'dragon-boat', label: '端午', english: 'Dragon Boat' },
  { code: 'lantern-festival', label: '元宵节', english: 'Lantern Festival' },
];

export interface ColoringPictureRow {
  slug: string;
  zh: string;
  topic: string;
  difficulty: Difficulty;
}

type PictureEntry = [slug: string, zh: string, difficulty: Difficulty];
const pictureTable: Array<[topic: string, entries: PictureEntry[]]> = [
  ['adventure', [['tent-easy', '小帐篷', 'easy'], ['forest-map-medium', '森林寻路', 'medium'], ['camping-night-hard', '露营夜晚', 'hard']]],
  ['dragon-boat', [['mugwort-easy', '艾草香囊', 'easy'], ['zongzi-easy', '一颗粽子', 'easy'], ['dragon-boat-team-medium', '龙舟队', 'medium'], ['zongzi-plate-hard', '端午宴', 'hard']]],
  ['fairy-imagination', [['bear-drum-easy', '敲小鼓', 'easy'], ['kitten-bunny-band-medium', '小小乐队', 'medium']]],
  ['festivals-seasons', [['lantern-easy', '小灯笼', 'easy'], ['mooncake-picnic-medium', '月饼野餐', 'medium'], ['dragon-boat-hard', '龙舟小队', 'hard']]],
  ['lantern-festival', [['red-lantern-easy', '红灯笼', 'easy'], ['tangyuan-bowl-easy', '一碗汤圆', 'easy'], ['lantern-riddle-medium', '灯谜花灯', 'medium']]],
  ['life-growth', [
    ['brushing-teeth-easy', '刷牙小能手', 'easy'], ['hug-pillow-easy', '抱抱小枕头', 'easy'], ['wash-apple-easy', '洗苹果', 'easy'],
    ['dumpling-making-medium', '包饺子', 'medium'], ['pack-schoolbag-medium', '整理小书包', 'medium'], ['slide-turns-medium', '轮流玩滑梯', 'medium'],
    ['bedtime-routine-hard', '睡前准备', 'hard'], ['breakfast-table-hard', '早餐小店', 'hard'], ['rebuild-blocks-hard', '一起解决问题', 'hard'],
  ]],
  ['mid-autumn', [['moon-rabbit-easy', '玉兔捣药', 'easy'], ['mooncake-box-easy', '月饼礼盒', 'easy'], ['osmanthus-tree-medium', '桂花树下', 'medium'], ['change-flying-hard', '嫦娥奔月', 'hard']]],
  ['nature-animals', [['seedling-pot-easy', '小种子发芽', 'easy'], ['butterfly-flower-medium', '蝴蝶停花上', 'medium'], ['forest-concert-hard', '森林音乐会', 'hard'], ['pond-observation-hard', '池塘观察日', 'hard']]],
  ['spring-festival', [['red-envelope-easy', '红包', 'easy'], ['window-cutting-easy', '窗花剪纸', 'easy'], ['dumplings-medium', '包饺子', 'medium'], ['firecrackers-medium', '鞭炮串', 'medium'], ['lion-dance-hard', '舞狮', 'hard']]],
  ['transport-build', [['block-tower-easy', '搭积木塔', 'easy'], ['toy-train-repair-medium', '修小火车', 'medium'], ['block-house-hard', '建造小屋', 'hard']]],
];

/** The forty coloring pictures in list order (the order picks pictures). */
export const coloringPictureRows: readonly ColoringPictureRow[] = pictureTable.flatMap(([topic, entries]) =>
  entries.map(([slug, zh, difficulty]) => ({ slug, zh, topic, difficulty })),
);

export const coloringDifficultyInfo: Readonly<Record<Difficulty, { label: string; age: string; tip: string }>> = {
  easy: { label: '简单', age: '3-5 岁', tip: '单一主体 + 少量装饰，大面积空白' },
  medium: { label: '中等', age: '5-7 岁', tip: '主体 + 配件 + 简单背景，线条适中' },
  hard: { label: '复杂', age: '7-8 岁', tip: '2-3 个主角 + 清晰场景，仍保留大色块' },
};
