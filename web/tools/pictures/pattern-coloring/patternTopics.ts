import type { PictureTopic } from '../shared/topics';

// The topics of the pattern sheets in table order (the order of "random" and of the panel); pool order
// matters for the page windows.
export const patternTopics: readonly PictureTopic[] = [
  { key: "fruits", label: "水果", title: "找规律涂色", start: "apple", end: "watermelon", startBg: [255, 220, 220], endBg: [255, 235, 200], ambient: ["cherry-blossom", "sun"],
    pool: ["apple", "banana", "cherries", "grapes", "watermelon", "strawberry", "peach", "tangerine", "pear", "pineapple", "mango", "lemon", "blueberries", "kiwi", "cherry", "orange-fruit", "coconut", "plum", "pomegranate"] },
  { key: "cute-animals", label: "萌宠", title: "找规律涂色", start: "cat-face", end: "dog-face", startBg: [255, 235, 200], endBg: [255, 225, 210], ambient: ["paw-prints", "sparkles"],
    pool: ["cat-face", "dog-face", "rabbit", "duck", "front-facing-baby-chick", "cow-face", "pig", "frog", "bear", "panda", "koala", "hamster", "sheep", "horse-face", "fox", "lion", "tiger", "elephant", "monkey", "penguin", "deer", "squirrel"] },
  { key: "flowers", label: "花朵", title: "找规律涂色", start: "tulip", end: "rose", startBg: [255, 220, 230], endBg: [255, 230, 240], ambient: ["cherry-blossom", "leaf-fluttering-in-wind"],
    pool: ["tulip", "rose", "cherry-blossom", "sunflower", "blossom", "four-leaf-clover", "hibiscus", "bouquet", "lotus", "herb", "seedling", "flower", "hyacinth", "potted-plant", "maple-leaf", "tree", "cactus"] },
  { key: "weather", label: "天气", title: "找规律涂色", start: "sun", end: "rainbow", startBg: [255, 235, 180], endBg: [220, 235, 250], ambient: ["cloud", "umbrella"],
    pool: ["sun", "cloud", "rainbow", "umbrella-with-rain-drops", "snowman-without-snow", "snowflake", "sun-behind-cloud", "high-voltage", "thermometer", "fog", "wind-face", "tornado", "droplet", "cloud-with-rain", "sun-behind-rain-cloud", "sunrise", "volcano", "cyclone", "foggy"] },
  { key: "vehicles", label: "车船", title: "找规律涂色", start: "automobile", end: "airplane", startBg: [220, 230, 250], endBg: [240, 240, 245], ambient: ["cloud", "sun"],
    pool: ["automobile", "airplane", "bus", "ship", "helicopter", "bicycle", "sailboat", "rocket", "locomotive", "motorcycle", "tractor", "fire-engine", "ambulance", "motor-scooter", "taxi", "train", "ferry", "school-bus", "police-car", "tram"] },
  { key: "sweets", label: "甜点", title: "找规律涂色", start: "cupcake", end: "doughnut", startBg: [255, 225, 235], endBg: [255, 235, 200], ambient: ["sparkles", "two-hearts"],
    pool: ["cupcake", "doughnut", "cookie", "soft-ice-cream", "lollipop", "birthday-cake", "candy", "shortcake", "chocolate", "shaved-ice", "ice-cream", "pretzel", "honey-pot", "waffle", "pancakes", "pie", "popcorn", "croissant", "bagel"] },
  { key: "toys", label: "玩具", title: "找规律涂色", start: "teddy-bear", end: "balloon", startBg: [255, 230, 240], endBg: [255, 220, 230], ambient: ["sparkles", "ribbon"],
    pool: ["teddy-bear", "balloon", "wrapped-gift", "kite", "game-die", "soccer-ball", "yo-yo", "puzzle", "basketball", "tennis", "drum", "trumpet", "artist-palette", "toy-car", "carousel-horse", "crystal-ball", "nesting-dolls", "dice", "joystick"] },
  { key: "festival", label: "节日", title: "找规律涂色", start: "balloon", end: "wrapped-gift", startBg: [255, 220, 230], endBg: [255, 230, 210], ambient: ["sparkles", "party-popper"],
    pool: ["christmas-tree", "jack-o-lantern", "party-popper", "ribbon", "fireworks", "red-envelope", "wrapped-gift", "balloon", "moon-cake", "sparkler", "birthday-cake", "confetti-ball", "tanabata-tree", "santa-claus", "firecracker", "pinata", "candle", "pumpkin", "ghost"] },
  { key: "sea-creatures", label: "海洋", title: "找规律涂色", start: "tropical-fish", end: "octopus", startBg: [215, 235, 250], endBg: [200, 230, 240], ambient: ["water-wave", "spiral-shell"],
    pool: ["tropical-fish", "blowfish", "fish", "shark", "octopus", "shrimp", "crab", "dolphin", "seahorse", "jellyfish", "turtle", "lobster", "spiral-shell", "spouting-whale", "starfish", "goldfish", "clownfish", "whale", "clam", "koi"] },
  { key: "space", label: "太空", title: "找规律涂色", start: "rocket", end: "ringed-planet", startBg: [220, 225, 250], endBg: [235, 220, 250], ambient: ["star", "sparkles"],
    pool: ["rocket", "glowing-star", "star", "ringed-planet", "crescent-moon", "satellite", "comet", "flying-saucer", "dizzy", "milky-way", "new-moon", "globe-showing-europe-africa", "astronaut", "full-moon", "shooting-star", "telescope", "alien"] },
  { key: "sports", label: "运动", title: "找规律涂色", start: "soccer-ball", end: "trophy", startBg: [225, 245, 220], endBg: [255, 240, 215], ambient: ["sun", "sparkles"],
    pool: ["soccer-ball", "basketball", "tennis", "volleyball", "baseball", "badminton", "trophy", "sports-medal", "american-football", "bicycle", "skateboard", "running-shoe", "bowling", "ice-skate", "ping-pong", "rugby-football", "skis"] },
  { key: "insects", label: "昆虫", title: "找规律涂色", start: "butterfly", end: "ladybug", startBg: [225, 245, 220], endBg: [255, 230, 220], ambient: ["leaf-fluttering-in-wind", "blossom"],
    pool: ["butterfly", "bee", "ladybug", "snail", "ant", "caterpillar", "dragonfly", "beetle", "spider", "grasshopper"] },
  { key: "birds", label: "鸟类", title: "找规律涂色", start: "bird", end: "owl", startBg: [220, 235, 250], endBg: [255, 235, 215], ambient: ["cloud", "leaf-fluttering-in-wind"],
    pool: ["bird", "owl", "duck", "penguin", "parrot", "swan", "flamingo", "peacock", "chick", "rooster"] },
  { key: "instruments", label: "乐器", title: "找规律涂色", start: "guitar", end: "trumpet", startBg: [235, 225, 245], endBg: [255, 230, 220], ambient: ["sparkles", "star"],
    pool: ["guitar", "drum", "trumpet", "piano", "violin", "flute", "harp", "xylophone", "saxophone", "tambourine"] },
];
