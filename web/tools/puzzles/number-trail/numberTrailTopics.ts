import type { PictureSlug } from '../../../catalogue/pictureCatalogue';
import type { PageTheme } from '../../../kit/theme';
import { moods, type MoodName } from '../common/palettes';

export interface TrailTopic extends PageTheme {
  key: string;
  label: string;
  pool: readonly PictureSlug[];
}

function topic(key: string, label: string, title: string, start: string, end: string, mood: MoodName, pool: string): TrailTopic {
  const { startBg, endBg, ambient } = moods[mood];
  return { key, label, title, start, end, startBg, endBg, ambient, pool: pool.split(' ') };
}

// The order is the panel's and the random pick's.
export const numberTrailTopics: readonly TrailTopic[] = [
  {
    ...topic('fruits', '水果', '按顺序连一连 · 水果', 'apple', 'watermelon', 'fruit',
      'apple watermelon banana grapes strawberry peach pear cherries pineapple mango plum pomegranate lemon kiwi orange-fruit tangerine coconut'),
    startBg: [255, 220, 220],
    endBg: [255, 235, 200],
    ambient: ['cherry-blossom', 'sun'],
  },
  topic('vegetables', '蔬菜', '按顺序连一连 · 蔬菜', 'carrot', 'tomato', 'garden',
    'carrot tomato broccoli ear-of-corn leafy-green onion mushroom hot-pepper garlic eggplant cucumber cabbage potato pumpkin bell-pepper cauliflower celery'),
  topic('wild-animals', '野生动物', '按顺序连一连 · 野生动物', 'lion', 'elephant', 'sun',
    'lion elephant giraffe zebra tiger monkey kangaroo panda rhinoceros hippopotamus bear fox deer koala wolf squirrel hedgehog raccoon'),
  topic('sea-creatures', '海洋生物', '按顺序连一连 · 海洋生物', 'tropical-fish', 'octopus', 'sea',
    'tropical-fish octopus crab shrimp spouting-whale shark dolphin spiral-shell blowfish turtle jellyfish seahorse starfish clownfish goldfish seal koi'),
  topic('vehicles', '交通工具', '按顺序连一连 · 交通工具', 'automobile', 'airplane', 'road',
    'automobile airplane bus fire-engine police-car ambulance tractor ship sailboat locomotive taxi helicopter motorcycle bicycle train ferry'),
  topic('food', '美食', '按顺序连一连 · 美食', 'pizza', 'hamburger', 'sweet',
    'pizza hamburger french-fries hot-dog cookie cupcake soft-ice-cream doughnut bread popcorn sushi sandwich noodles pancakes dumpling taco waffle'),
  topic('festival', '节日庆典', '按顺序连一连 · 节日', 'balloon', 'wrapped-gift', 'festival',
    'balloon wrapped-gift party-popper birthday-cake jack-o-lantern christmas-tree santa-claus fireworks confetti-ball ribbon'),
  topic('space', '太空', '按顺序连一连 · 太空', 'rocket', 'ringed-planet', 'space',
    'rocket ringed-planet star crescent-moon comet satellite flying-saucer alien telescope milky-way astronaut glowing-star shooting-star full-moon'),
  topic('farm', '农场', '按顺序连一连 · 农场', 'cow-face', 'pig', 'farm',
    'cow-face pig sheep horse-face chicken duck rabbit goat rooster front-facing-baby-chick cow horse donkey llama'),
  topic('instruments', '乐器', '按顺序连一连 · 乐器', 'guitar', 'piano', 'music',
    'guitar piano violin drum trumpet saxophone flute microphone accordion banjo harp xylophone tambourine ukulele'),
  topic('clothes', '衣物', '按顺序连一连 · 衣物', 't-shirt', 'running-shoe', 'toy',
    't-shirt jeans dress kimono coat scarf gloves socks running-shoe top-hat boots hat sunglasses crown ring'),
  topic('school', '学习', '按顺序连一连 · 学习', 'graduation-cap', 'pencil', 'school',
    'graduation-cap pencil backpack notebook book abacus crayon paintbrush straight-ruler school scissors ruler globe'),
  topic('sports', '运动', '按顺序连一连 · 运动', 'soccer-ball', 'trophy', 'sport',
    'soccer-ball basketball tennis volleyball baseball badminton american-football ice-skate skis trophy bowling skateboard'),
  {
    ...topic('weather', '天气', '按顺序连一连 · 天气', 'sun', 'rainbow', 'sky',
      'sun rainbow cloud cloud-with-rain cloud-with-snow snowflake tornado umbrella-with-rain-drops fog sun-behind-cloud droplet'),
    startBg: [255, 235, 180],
    endBg: [220, 235, 250],
    ambient: ['cloud', 'umbrella'],
  },
  topic('insects', '昆虫', '按顺序连一连 · 昆虫', 'butterfly', 'ladybug', 'garden',
    'butterfly ladybug bee dragonfly ant snail caterpillar beetle grasshopper spider'),
  topic('birds', '鸟类', '按顺序连一连 · 鸟类', 'parrot', 'owl', 'forest',
    'parrot owl penguin flamingo peacock duck swan eagle dove toucan'),
  topic('toys', '玩具', '按顺序连一连 · 玩具', 'teddy-bear', 'kite', 'toy',
    'teddy-bear kite yo-yo puzzle dice toy-car balloon joker game-die nesting-dolls'),
  topic('plants', '花草', '按顺序连一连 · 花草', 'sunflower', 'tulip', 'blossom',
    'sunflower tulip rose cherry-blossom hibiscus lotus four-leaf-clover cactus potted-plant seedling'),
  topic('home', '家居', '按顺序连一连 · 家居', 'bed', 'chair', 'town',
    'bed chair alarm-clock light-bulb mirror television teapot door key broom'),
  {
    ...topic('drinks', '饮料', '按顺序连一连 · 饮料', 'bubble-tea', 'cup-with-straw', 'sweet',
      'bubble-tea cup-with-straw juice glass-of-milk cola hot-beverage teacup-without-handle soda-can water-bottle tropical-drink'),
    startBg: [255, 235, 220],
    endBg: [240, 245, 235],
    ambient: ['sparkles', 'star'],
  },
];

export const numberTrailTopicKeys: readonly string[] = numberTrailTopics.map((t) => t.key);
