import type { PageTheme } from '../../../kit/theme';
import { moods, type MoodName } from '../common/palettes';

export type DotLevel = 'easy' | 'medium' | 'hard';
export const DOT_LEVELS: readonly DotLevel[] = ['easy', 'medium', 'hard'];

export const dotLevelLabels: Readonly<Record<DotLevel, { label: string; hint: string }>> = {
  easy: { label: '简单', hint: '8-15 点' },
  medium: { label: '中等', hint: '16-25 点' },
  hard: { label: '困难', hint: '26-30 点' },
};

export interface DotTheme extends PageTheme {
  key: string;
  shapeKey: string;
  /** The figure builder's argument, shown in the panel as "N 点". */
  points: number;
  level: DotLevel;
}

function theme(key: string, title: string, shapeKey: string, points: number, level: DotLevel, start: string, end: string, mood: MoodName): DotTheme {
  const { startBg, endBg, ambient } = moods[mood];
  return { key, title, shapeKey, points, level, start, end, startBg, endBg, ambient };
}

// The order is part of every sheet: the seed picks a page's theme by its place among its level.
export const dotThemes: readonly DotTheme[] = [
  { key: 'sun', title: '圆圆的太阳', shapeKey: 'circle', points: 12, level: 'easy', start: 'sun', end: 'sun-with-face', startBg: [255, 235, 180], endBg: [255, 245, 200], ambient: ['star', 'sparkles'] },
  theme('moon', '弯弯的月亮', 'circle', 10, 'easy', 'crescent-moon', 'star', 'night'),
  theme('star', '亮亮的星星', 'star', 10, 'easy', 'star', 'sparkles', 'night'),
  { key: 'house', title: '暖暖的小屋', shapeKey: 'house', points: 7, level: 'easy', start: 'house', end: 'deciduous-tree', startBg: [255, 235, 210], endBg: [220, 240, 215], ambient: ['cloud', 'herb'] },
  theme('balloon', '飞飞的气球', 'circle', 14, 'easy', 'balloon', 'party-popper', 'festival'),
  theme('crown', '闪闪的王冠', 'crown', 12, 'easy', 'crown', 'gem-stone', 'magic'),
  { key: 'heart', title: '粉粉的爱心', shapeKey: 'heart', points: 16, level: 'medium', start: 'sparkling-heart', end: 'cherry-blossom', startBg: [255, 220, 235], endBg: [255, 230, 240], ambient: ['tulip', 'sparkles'] },
  theme('flower', '美美的花朵', 'heart', 24, 'medium', 'blossom', 'tulip', 'blossom'),
  theme('fish', '游泳的小鱼', 'fish', 21, 'medium', 'fish', 'water-wave', 'sea'),
  theme('butterfly', '翩翩的蝴蝶', 'butterfly', 24, 'medium', 'butterfly', 'blossom', 'garden'),
  theme('butterfly2', '彩色的蝴蝶', 'butterfly', 20, 'medium', 'butterfly', 'rainbow', 'blossom'),
  theme('medal', '闪闪的奖章', 'star', 6, 'medium', 'sports-medal', 'trophy', 'sport'),
  theme('rabbit', '蹦蹦的小兔', 'rabbit', 22, 'medium', 'rabbit', 'carrot', 'meadow'),
  theme('bird', '飞飞的小鸟', 'bird', 24, 'medium', 'bird', 'deciduous-tree', 'sky'),
  theme('cat', '可爱的小猫', 'cat', 26, 'hard', 'cat-face', 'fish', 'blossom'),
  theme('apple', '红红的苹果', 'circle', 30, 'hard', 'apple', 'deciduous-tree', 'fruit'),
  theme('turtle', '慢慢的小龟', 'turtle', 28, 'hard', 'turtle', 'water-wave', 'garden'),
  theme('dog', '喵喵的小狗', 'dog', 30, 'hard', 'dog-face', 'bone', 'meadow'),
  theme('car', '嘟嘟的小车', 'car', 28, 'hard', 'automobile', 'fuel-pump', 'road'),
  theme('tree', '高高的大树', 'tree', 28, 'hard', 'deciduous-tree', 'evergreen-tree', 'forest'),
  theme('whale', '海里的鲸鱼', 'whale', 30, 'hard', 'spouting-whale', 'water-wave', 'sea'),
  theme('apple_t', '甜甜的苹果', 'apple_svg', 14, 'easy', 'apple', 'green-apple', 'fruit'),
  theme('diamond_t', '亮亮的钻石', 'diamond_svg', 10, 'easy', 'gem-stone', 'sparkles', 'magic'),
  theme('mountain_t', '高高的山峰', 'mountain_svg', 10, 'easy', 'mountain', 'snow-capped-mountain', 'sky'),
  theme('raindrop_t', '圆圆的水滴', 'raindrop_svg', 14, 'easy', 'droplet', 'cloud-with-rain', 'sky'),
  theme('envelope_t', '小小的信封', 'envelope_svg', 10, 'easy', 'envelope', 'love-letter', 'town'),
  theme('rocket_t', '嗖嗖的火箭', 'rocket_svg', 18, 'medium', 'rocket', 'ringed-planet', 'space'),
  theme('umbrella_t', '撑开的雨伞', 'umbrella_svg', 22, 'medium', 'umbrella', 'cloud-with-rain', 'sky'),
  theme('snowflake_t', '飘飘的雪花', 'snowflake_svg', 24, 'medium', 'snowflake', 'snowman', 'snow'),
  theme('crab_t', '横行的螃蟹', 'crab_svg', 22, 'medium', 'crab', 'spiral-shell', 'sea'),
  theme('cup_t', '暖暖的茶杯', 'cup_svg', 18, 'medium', 'hot-beverage', 'teacup-without-handle', 'autumn'),
  theme('ghost_t', '可爱的小怪', 'ghost_svg', 20, 'medium', 'ghost', 'jack-o-lantern', 'night'),
  theme('icecream_t', '甜甜的冰激凌', 'icecream_svg', 22, 'medium', 'soft-ice-cream', 'ice-cream', 'sweet'),
  theme('castle_t', '雄伟的城堡', 'castle_svg', 28, 'hard', 'castle', 'crown', 'magic'),
  theme('ferris_t', '转转的摩天轮', 'ferriswheel_svg', 28, 'hard', 'ferris-wheel', 'carousel-horse', 'toy'),
  theme('guitar_t', '弹弹的吉他', 'guitar_svg', 18, 'medium', 'guitar', 'musical-note', 'music'),
  theme('bicycle_t', '骑骑的小车', 'bicycle_svg', 30, 'hard', 'bicycle', 'motorway', 'road'),
  theme('tree_xmas_t', '亮亮的圣诞树', 'christmastree_svg', 16, 'medium', 'christmas-tree', 'wrapped-gift', 'snow'),
  theme('dinosaur_t', '大大的恐龙', 'dinosaur_svg', 28, 'hard', 'sauropod', 't-rex', 'forest'),
  theme('elephant_t', '长鼻的大象', 'elephant_svg', 30, 'hard', 'elephant', 'droplet', 'sun'),
  { key: 'lighthouse_t', title: '海边的灯塔', shapeKey: 'lighthouse_svg', points: 22, level: 'medium', start: 'tokyo-tower', end: 'water-wave', startBg: [255, 235, 210], endBg: [220, 235, 245], ambient: ['droplet', 'star'] },
  theme('owl_t', '夜里的猫头鹰', 'owl_svg', 28, 'hard', 'owl', 'crescent-moon', 'night'),
  theme('flower5_t', '五瓣花儿', 'flower5_svg', 14, 'easy', 'blossom', 'cherry-blossom', 'blossom'),
  theme('cloud_t', '白白的云朵', 'cloud_svg', 12, 'easy', 'cloud', 'sun-behind-small-cloud', 'sky'),
  theme('egg_t', '圆圆的鸡蛋', 'egg_svg', 10, 'easy', 'egg', 'hatching-chick', 'farm'),
  theme('leaf_t', '嫩嫩的树叶', 'leaf_svg', 10, 'easy', 'leaf-fluttering-in-wind', 'seedling', 'garden'),
  theme('lemon_t', '黄黄的柠檬', 'lemon_svg', 12, 'easy', 'lemon', 'lemonade', 'sun'),
  theme('banana_t', '弯弯的香蕉', 'banana_svg', 14, 'easy', 'banana', 'monkey', 'fruit'),
  theme('carrot_t', '脆脆的胡萝卜', 'carrot_svg', 14, 'easy', 'carrot', 'rabbit', 'garden'),
  theme('lollipop_t', '甜甜的棒棒糖', 'lollipop_svg', 14, 'easy', 'lollipop', 'candy', 'sweet'),
  theme('duck_t', '嘎嘎的小鸭', 'duck_svg', 22, 'medium', 'duck', 'water-wave', 'sea'),
  theme('pig_t', '粉粉的小猪', 'pig_svg', 22, 'medium', 'pig', 'pig-nose', 'farm'),
  theme('frog_t', '呱呱的青蛙', 'frog_svg', 20, 'medium', 'frog', 'lotus', 'garden'),
  theme('sailboat_t', '扬帆的小船', 'sailboat_svg', 18, 'medium', 'sailboat', 'water-wave', 'sea'),
  theme('plane_t', '翱翔的飞机', 'plane_svg', 16, 'medium', 'airplane', 'cloud', 'sky'),
  theme('cake_t', '甜甜的蛋糕', 'cake_svg', 18, 'medium', 'birthday-cake', 'party-popper', 'festival'),
  theme('donut_t', '圆圆的甜甜圈', 'donut_svg', 24, 'medium', 'doughnut', 'cookie', 'sweet'),
  theme('pumpkin_t', '笑笑的南瓜', 'pumpkin_svg', 20, 'medium', 'jack-o-lantern', 'pumpkin', 'autumn'),
  theme('teapot_t', '暖暖的茶壶', 'teapot_svg', 24, 'medium', 'teapot', 'teacup-without-handle', 'autumn'),
  theme('anchor_t', '沉沉的船锚', 'anchor_svg', 22, 'medium', 'anchor', 'ship', 'sea'),
  theme('lion_t', '鬃毛的狮王', 'lion_svg', 28, 'hard', 'lion', 'crown', 'sun'),
  theme('peacock_t', '开屏的孔雀', 'peacock_svg', 32, 'hard', 'peacock', 'feather', 'garden'),
  theme('unicorn_t', '神奇的独角兽', 'unicorn_svg', 30, 'hard', 'unicorn', 'rainbow', 'magic'),
  theme('dolphin_t', '跳跃的海豚', 'dolphin_svg', 26, 'hard', 'dolphin', 'water-wave', 'sea'),
  theme('train_t', '嘟嘟的火车', 'train_svg', 30, 'hard', 'locomotive', 'railway-track', 'road'),
  { key: 'piano_t', title: '黑白键钢琴', shapeKey: 'piano_svg', points: 30, level: 'hard', start: 'piano', end: 'musical-note', startBg: [240, 235, 250], endBg: [255, 240, 220], ambient: ['sparkles', 'musical-notes'] },
  theme('orange_c', '圆圆的橙子', 'circle', 14, 'easy', 'orange-fruit', 'tangerine', 'fruit'),
  theme('watermelon_c', '甜甜的西瓜', 'circle', 16, 'medium', 'watermelon', 'sun', 'sun'),
  theme('peach_c', '粉粉的桃子', 'circle', 16, 'medium', 'peach', 'cherry-blossom', 'blossom'),
  theme('soccer_c', '圆圆的足球', 'circle', 14, 'easy', 'soccer-ball', 'goal-net', 'sport'),
  theme('basketball_c', '弹弹的篮球', 'circle', 14, 'easy', 'basketball', 'trophy', 'sport'),
  theme('clock_c', '滴答的时钟', 'circle', 12, 'easy', 'alarm-clock', 'hourglass-done', 'school'),
  theme('cookie_c', '香香的饼干', 'circle', 16, 'medium', 'cookie', 'glass-of-milk', 'sweet'),
  theme('fullmoon_c', '圆圆的满月', 'circle', 12, 'easy', 'full-moon', 'moon-cake', 'night'),
  theme('glowstar_s', '闪亮的星', 'star', 10, 'easy', 'glowing-star', 'sparkles', 'night'),
  theme('shootstar_s', '划过的流星', 'star', 10, 'easy', 'shooting-star', 'night-with-stars', 'night'),
  theme('twohearts_h', '两颗爱心', 'heart', 16, 'medium', 'two-hearts', 'sparkling-heart', 'blossom'),
  theme('beatheart_h', '跳动的心', 'heart', 16, 'medium', 'beating-heart', 'growing-heart', 'blossom'),
  theme('tropfish_f', '热带的小鱼', 'fish', 21, 'medium', 'tropical-fish', 'coral', 'sea'),
  theme('blowfish_f', '鼓鼓的河豚', 'fish', 21, 'medium', 'blowfish', 'water-wave', 'sea'),
];

export const dotThemeKeys: readonly string[] = dotThemes.map((t) => t.key);
