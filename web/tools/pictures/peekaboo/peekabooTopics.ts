import type { PictureTopic } from '../shared/topics';

// The topics of the peekaboo sheets in table order (the order of "random" and of the panel); pool order
// matters for the page windows.
export const peekabooTopics: readonly PictureTopic[] = [
  { key: "dogs", label: "犬类伙伴", title: "谁藏起来啦·犬类伙伴", start: "husky", end: "corgi", startBg: [255, 235, 210], endBg: [255, 228, 200], ambient: ["paw-prints", "leaf-fluttering-in-wind"],
    pool: ["corgi", "dalmatian", "golden-retriever", "poodle", "pug", "samoyed", "husky", "shiba-inu", "guide-dog", "wolf", "fox"] },
  { key: "small-pets", label: "家养萌宠", title: "谁藏起来啦·家养萌宠", start: "paw-prints", end: "dog-face", startBg: [255, 228, 240], endBg: [240, 228, 255], ambient: ["sparkles", "herb"],
    pool: ["cat-face", "black-cat", "rabbit", "hamster", "mouse", "hedgehog", "chipmunk", "squirrel"] },
  { key: "farm", label: "农场动物", title: "谁藏起来啦·农场动物", start: "cow-face", end: "sheep", startBg: [255, 245, 215], endBg: [230, 245, 215], ambient: ["sun", "seedling"],
    pool: ["cow-face", "pig", "sheep", "goat", "horse-face", "chicken", "duck", "rooster", "goose", "turkey", "donkey", "ox", "ram", "llama"] },
  { key: "savanna", label: "非洲草原", title: "谁藏起来啦·非洲草原", start: "lion", end: "giraffe", startBg: [255, 230, 185], endBg: [255, 240, 200], ambient: ["sun", "leaf-fluttering-in-wind"],
    pool: ["lion", "elephant", "giraffe", "zebra", "rhinoceros", "hippopotamus", "gorilla", "cheetah", "leopard", "camel", "two-hump-camel", "meerkat", "crocodile"] },
  { key: "forest", label: "森林野生", title: "谁藏起来啦·森林野生", start: "panda", end: "bear", startBg: [220, 240, 215], endBg: [235, 225, 200], ambient: ["leaf-fluttering-in-wind", "herb"],
    pool: ["bear", "panda", "red-panda", "koala", "kangaroo", "tiger", "deer", "raccoon", "sloth", "moose", "bison", "boar", "badger", "skunk", "orangutan", "polar-bear"] },
  { key: "sea-creatures", label: "海洋生物", title: "谁藏起来啦·海洋生物", start: "dolphin", end: "octopus", startBg: [215, 235, 250], endBg: [200, 228, 242], ambient: ["water-wave", "spiral-shell"],
    pool: ["dolphin", "whale", "shark", "octopus", "penguin", "turtle", "seal", "otter", "blowfish", "crab", "shrimp", "lobster", "jellyfish", "tropical-fish", "spiral-shell", "seahorse", "starfish", "clownfish", "goldfish", "narwhal", "manatee", "orca", "squid", "swordfish", "stingray", "angelfish", "eel", "koi", "pufferfish"] },
  { key: "birds", label: "鸟类", title: "谁藏起来啦·鸟类", start: "parrot", end: "swan", startBg: [215, 238, 248], endBg: [230, 245, 250], ambient: ["feather", "leaf-fluttering-in-wind"],
    pool: ["swan", "flamingo", "owl", "peacock", "parrot", "toucan", "eagle", "dove", "crane-bird", "woodpecker", "phoenix-bird", "hummingbird", "blackbird", "sparrow", "dodo"] },
  { key: "insects", label: "小虫虫", title: "谁藏起来啦·小虫虫", start: "butterfly", end: "ladybug", startBg: [228, 248, 220], endBg: [255, 248, 215], ambient: ["leaf-fluttering-in-wind", "herb"],
    pool: ["ant", "bee", "beetle", "caterpillar", "centipede", "cicada", "dragonfly", "firefly", "grasshopper", "ladybug", "mantis", "moth", "rhino-beetle", "scorpion", "snail", "spider", "stag-beetle", "worm", "glowworm", "silkworm", "stick-insect", "wasp", "locust", "mosquito", "cricket", "dung-beetle"] },
  { key: "chinese-zodiac", label: "十二生肖", title: "谁藏起来啦·十二生肖", start: "zodiac-tiger", end: "zodiac-rabbit", startBg: [255, 238, 215], endBg: [255, 228, 228], ambient: ["red-envelope", "sparkles"],
    pool: ["zodiac-rat", "zodiac-ox", "zodiac-tiger", "zodiac-rabbit", "zodiac-dragon", "zodiac-snake", "zodiac-horse", "zodiac-goat", "zodiac-monkey", "zodiac-rooster", "zodiac-dog", "zodiac-pig"] },
  { key: "prehistoric", label: "史前神话", title: "谁藏起来啦·史前神话", start: "t-rex", end: "unicorn", startBg: [235, 218, 248], endBg: [215, 228, 248], ambient: ["sparkles", "comet"],
    pool: ["t-rex", "sauropod", "mammoth", "unicorn", "dragon", "nian-beast", "bat", "frog", "snake", "chameleon", "lizard"] },
];
