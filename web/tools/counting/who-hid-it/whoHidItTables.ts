import { countTopics } from '../../../catalogue/countPools';
import type { PageTheme } from '../../../kit/theme';

// The sheet's own themes: each a page decoration with the small things its puzzles hide. Their
// order is part of every seeded sheet ("random" picks a theme by position).

export interface HiderTheme extends PageTheme {
  key: string;
  /** The label of the theme's panel button. */
  label: string;
  targetPool: readonly string[];
}

export const hiderThemes: readonly HiderTheme[] = [
  {
    key: 'food', label: '美食', title: '谁藏起来了·美食', start: 'pizza', end: 'ice-cream',
    startBg: [255, 230, 215], endBg: [255, 235, 210], ambient: ['sparkles', 'herb'],
    targetPool: countTopics.food.pool,
  },
  {
    key: 'toys', label: '小玩具', title: '谁藏起来了·玩具', start: 'teddy-bear', end: 'balloon',
    startBg: [255, 225, 235], endBg: [255, 235, 215], ambient: ['sparkles', 'party-popper'],
    targetPool: [
      'teddy-bear', 'balloon', 'kite', 'yo-yo', 'toy-car', 'puzzle', 'dice', 'crayon', 'lollipop', 'magic-wand', 'bubbles',
      'trumpet', 'basketball', 'soccer-ball', 'tennis', 'carousel-horse', 'chess-pawn', 'japanese-dolls', 'nesting-dolls',
      'joystick', 'video-game', 'game-die',
    ],
  },
  {
    key: 'vehicles', label: '小车车', title: '谁藏起来了·小车车', start: 'automobile', end: 'fire-engine',
    startBg: [220, 230, 250], endBg: [240, 240, 245], ambient: ['sparkles', 'sun'],
    targetPool: [
      'automobile', 'fire-engine', 'ambulance', 'bus', 'tractor', 'airplane', 'sailboat', 'bicycle', 'motorcycle', 'rocket',
      'helicopter', 'ship', 'taxi', 'police-car', 'train', 'high-speed-train', 'excavator', 'dump-truck', 'crane-truck',
      'kick-scooter', 'skateboard', 'ferry',
    ],
  },
  {
    key: 'festivals', label: '节日', title: '谁藏起来了·节日', start: 'birthday-cake', end: 'wrapped-gift',
    startBg: [255, 225, 230], endBg: [255, 235, 215], ambient: ['party-popper', 'sparkles'],
    targetPool: [
      'christmas-tree', 'jack-o-lantern', 'wrapped-gift', 'birthday-cake', 'lantern-string', 'red-envelope', 'moon-cake',
      'dragon-boat', 'firecracker', 'fireworks', 'party-popper', 'tanabata-tree',
    ],
  },
  {
    key: 'chinese-zodiac', label: '生肖', title: '谁藏起来了·生肖', start: 'zodiac-tiger', end: 'zodiac-rabbit',
    startBg: [255, 240, 220], endBg: [255, 230, 230], ambient: ['red-envelope', 'sparkles'],
    targetPool: [
      'zodiac-rat', 'zodiac-ox', 'zodiac-tiger', 'zodiac-rabbit', 'zodiac-dragon', 'zodiac-snake', 'zodiac-horse',
      'zodiac-goat', 'zodiac-monkey', 'zodiac-rooster', 'zodiac-dog', 'zodiac-pig',
    ],
  },
  {
    key: 'instruments', label: '乐器', title: '谁藏起来了·乐器', start: 'guitar', end: 'piano',
    startBg: [235, 225, 250], endBg: [220, 230, 250], ambient: ['musical-note', 'sparkles'],
    targetPool: countTopics.instruments.pool,
  },
  {
    key: 'sea-creatures', label: '海洋生物', title: '谁藏起来了·海洋生物', start: 'tropical-fish', end: 'octopus',
    startBg: [215, 235, 250], endBg: [200, 230, 240], ambient: ['water-wave', 'spiral-shell'],
    targetPool: [
      'tropical-fish', 'blowfish', 'fish', 'shark', 'octopus', 'shrimp', 'crab', 'dolphin', 'seahorse', 'jellyfish', 'turtle',
      'lobster', 'spiral-shell', 'spouting-whale', 'clownfish', 'goldfish', 'koi', 'starfish', 'conch', 'clam', 'narwhal',
      'orca', 'penguin',
    ],
  },
  {
    key: 'flowers', label: '花朵', title: '谁藏起来了·花朵', start: 'tulip', end: 'cherry-blossom',
    startBg: [255, 225, 235], endBg: [255, 235, 240], ambient: ['leaf-fluttering-in-wind', 'sparkles'],
    targetPool: [
      'tulip', 'rose', 'cherry-blossom', 'sunflower', 'lotus', 'hibiscus', 'blossom', 'bouquet', 'four-leaf-clover', 'herb',
      'seedling', 'flower', 'white-flower', 'hyacinth', 'cactus', 'mushroom', 'maple-leaf', 'fallen-leaf', 'potted-plant',
      'shamrock',
    ],
  },
  {
    key: 'wild-animals', label: '野生动物', title: '谁藏起来了·野生动物', start: 'lion', end: 'elephant',
    startBg: [255, 235, 200], endBg: [255, 240, 215], ambient: ['leaf-fluttering-in-wind', 'sun'],
    targetPool: [
      'lion', 'elephant', 'giraffe', 'zebra', 'tiger', 'rhinoceros', 'hippopotamus', 'kangaroo', 'panda', 'bear', 'wolf',
      'camel', 'gorilla', 'cheetah', 'fox', 'monkey', 'koala', 'deer', 'raccoon', 'sloth', 'hedgehog', 'red-panda',
      'leopard', 'crocodile',
    ],
  },
  {
    key: 'fruits', label: '水果', title: '谁藏起来了·水果', start: 'strawberry', end: 'watermelon',
    startBg: [255, 225, 220], endBg: [255, 235, 215], ambient: ['sparkles', 'leaf-fluttering-in-wind'],
    targetPool: [
      'apple', 'banana', 'strawberry', 'watermelon', 'grapes', 'orange-fruit', 'pear', 'peach', 'pineapple', 'cherries',
      'lemon', 'kiwi', 'mango', 'blueberries', 'coconut', 'pomegranate',
    ],
  },
  {
    key: 'vegetables', label: '蔬菜', title: '谁藏起来了·蔬菜', start: 'carrot', end: 'corn',
    startBg: [230, 245, 215], endBg: [240, 245, 220], ambient: ['leaf-fluttering-in-wind', 'sparkles'],
    targetPool: [
      'carrot', 'tomato', 'corn', 'broccoli', 'eggplant', 'cucumber', 'potato', 'onion', 'pumpkin-veg', 'mushroom',
      'bell-pepper', 'cabbage', 'garlic', 'pea-pod', 'sweet-potato',
    ],
  },
  {
    key: 'birds', label: '小鸟', title: '谁藏起来了·小鸟', start: 'parrot', end: 'peacock',
    startBg: [220, 240, 245], endBg: [235, 240, 250], ambient: ['leaf-fluttering-in-wind', 'sparkles'],
    targetPool: [
      'owl', 'parrot', 'peacock', 'penguin', 'swan', 'duck', 'flamingo', 'dove', 'chick', 'toucan', 'sparrow', 'hummingbird',
      'crane-bird', 'woodpecker',
    ],
  },
];

/** The animals that hold things, in this order. */
export const hiderAnimals: readonly string[] = [
  'dog-face', 'cat-face', 'rabbit', 'hamster', 'mouse', 'fox', 'panda', 'monkey', 'bear', 'tiger', 'lion', 'raccoon', 'koala',
  'hedgehog', 'squirrel', 'chipmunk', 'sloth', 'corgi', 'shiba-inu', 'penguin', 'red-panda', 'otter', 'deer', 'capybara',
  'golden-retriever',
];

export const hiderThemeKeys: readonly string[] = hiderThemes.map((theme) => theme.key);
