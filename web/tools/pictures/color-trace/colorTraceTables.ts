import type { PoolItem } from '../../../catalogue/pictureNames';
import { countTopicPoolWithNames } from '../../../catalogue/pictureNames';
import { onFirstUse } from '../../../kit/onFirstUse';
import type { PageTheme } from '../../../kit/theme';

// The colour-tracing topics in table order (the order of the panel and of the random pool).

type OwnList = Array<[slug: string, zh: string]>;
const own = (list: OwnList): PoolItem[] => list.map(([slug, zh]) => ({ slug, zh }));

const farmAnimals: OwnList = [
  ['cow-face', '奶牛'], ['pig', '小猪'], ['sheep', '绵羊'], ['horse-face', '小马'], ['chicken', '母鸡'], ['duck', '小鸭'], ['rabbit', '兔子'],
  ['goat', '山羊'], ['rooster', '公鸡'], ['front-facing-baby-chick', '小鸡'], ['dog-face', '小狗'], ['cat-face', '小猫'], ['donkey', '毛驴'],
  ['llama', '羊驼'], ['goose', '大鹅'], ['ox', '牛'], ['ram', '公羊'], ['water-buffalo', '水牛'], ['horse', '马'], ['turkey', '火鸡'],
  ['corgi', '柯基犬'], ['golden-retriever', '金毛犬'],
];
const insects: OwnList = [
  ['honeybee', '蜜蜂'], ['butterfly', '蝴蝶'], ['ant', '蚂蚁'], ['lady-beetle', '瓢虫'], ['spider', '蜘蛛'], ['snail', '蜗牛'], ['cricket', '蟋蟀'],
  ['beetle', '甲虫'], ['mosquito', '蚊子'], ['fly', '苍蝇'], ['worm', '毛毛虫'], ['scorpion', '蝎子'], ['dragonfly', '蜻蜓'], ['firefly', '萤火虫'],
  ['caterpillar', '毛虫'], ['grasshopper', '蚱蜢'], ['mantis', '螳螂'], ['cicada', '知了'], ['moth', '飞蛾'], ['ladybug', '瓢虫'], ['bee', '蜜蜂'],
  ['wasp', '黄蜂'],
];
const toys: OwnList = [
  ['teddy-bear', '小熊'], ['balloon', '气球'], ['kite', '风筝'], ['yo-yo', '悠悠球'], ['soccer-ball', '足球'], ['basketball', '篮球'], ['puzzle', '拼图'],
  ['magic-wand', '魔法棒'], ['joystick', '游戏机'], ['game-die', '骰子'], ['wrapped-gift', '礼物'], ['crown', '皇冠'], ['toy-car', '玩具车'],
  ['carousel-horse', '旋转木马'], ['nesting-dolls', '套娃'], ['crystal-ball', '水晶球'], ['dice', '骰子'], ['video-game', '游戏机'], ['chess-pawn', '棋子'],
  ['playground-slide', '滑梯'],
];
const birds: OwnList = [
  ['owl', '猫头鹰'], ['peacock', '孔雀'], ['swan', '天鹅'], ['parrot', '鹦鹉'], ['flamingo', '火烈鸟'], ['penguin', '企鹅'], ['eagle', '老鹰'],
  ['dove', '鸽子'], ['duck', '鸭子'], ['rooster', '公鸡'], ['toucan', '巨嘴鸟'], ['hummingbird', '蜂鸟'], ['goose', '大鹅'], ['sparrow', '麻雀'],
  ['woodpecker', '啄木鸟'],
];
const flowers: OwnList = [
  ['rose', '玫瑰'], ['tulip', '郁金香'], ['sunflower', '向日葵'], ['hibiscus', '木槿'], ['lotus', '莲花'], ['cherry-blossom', '樱花'], ['blossom', '花朵'],
  ['hyacinth', '风信子'], ['bouquet', '花束'], ['white-flower', '白花'], ['four-leaf-clover', '四叶草'], ['maple-leaf', '枫叶'], ['cactus', '仙人掌'],
  ['potted-plant', '盆栽'],
];

export interface ColorTraceTopic {
  key: string;
  label: string;
  pool: readonly PoolItem[];
}

/** A counting topic's pictures with their names, named the first time a sheet reads them. */
function countedTopic(key: string, label: string): ColorTraceTopic {
  const pool = onFirstUse(() => countTopicPoolWithNames(key));
  return {
    key,
    label,
    get pool() {
      return pool();
    },
  };
}

export const colorTraceTopics: readonly ColorTraceTopic[] = [
  countedTopic('fruits', '水果'),
  countedTopic('vegetables', '蔬菜'),
  countedTopic('wild-animals', '野生动物'),
  { key: 'farm-animals', label: '农场动物', pool: own(farmAnimals) },
  countedTopic('sea-creatures', '海洋生物'),
  { key: 'insects', label: '昆虫', pool: own(insects) },
  countedTopic('instruments', '乐器'),
  countedTopic('vehicles', '交通'),
  { key: 'toys', label: '玩具', pool: own(toys) },
  { key: 'birds', label: '鸟类', pool: own(birds) },
  { key: 'flowers', label: '花卉', pool: own(flowers) },
];

type ThemeRow = [title: string, start: string, end: string, startBg: [number, number, number], endBg: [number, number, number], a0: string, a1: string];
const themeRows: ThemeRow[] = [
  ['梦幻花园', 'cherry-blossom', 'herb', [255, 225, 235], [220, 240, 215], 'blossom', 'leaf-fluttering-in-wind'],
  ['海洋深处', 'spiral-shell', 'water-wave', [215, 235, 250], [200, 230, 240], 'droplet', 'star'],
  ['森林秘境', 'evergreen-tree', 'fallen-leaf', [220, 240, 215], [240, 225, 200], 'leaf-fluttering-in-wind', 'chestnut'],
  ['星空奇遇', 'glowing-star', 'milky-way', [225, 220, 245], [220, 225, 240], 'sparkles', 'dizzy'],
  ['甜品时光', 'cupcake', 'strawberry', [255, 225, 235], [255, 220, 220], 'cherry-blossom', 'sparkles'],
  ['夏日午后', 'sun', 'watermelon', [255, 235, 180], [255, 220, 220], 'herb', 'droplet'],
  ['彩虹之上', 'rainbow', 'cloud', [255, 230, 220], [240, 240, 245], 'sparkles', 'star'],
  ['魔法学院', 'magic-wand', 'sparkles', [240, 225, 250], [255, 225, 240], 'crescent-moon', 'star'],
];

export const colorTraceThemes: readonly PageTheme[] = themeRows.map(([title, start, end, startBg, endBg, a0, a1]) => ({ title, start, end, startBg, endBg, ambient: [a0, a1] as const }));
