import type { PictureSlug } from '../../../catalogue/pictureCatalogue';
import type { PageTheme } from '../../../kit/theme';
import { moods, type MoodName } from '../common/palettes';

export interface SpotDiffScene extends PageTheme {
  pool: readonly PictureSlug[];
  /** Look-alikes a picture may be swapped for: similar things, plainly different when printed. */
  alternates: Readonly<Record<PictureSlug, readonly PictureSlug[]>>;
}

function scene(title: string, start: string, end: string, mood: MoodName, pool: string, alternates: string): SpotDiffScene {
  const { startBg, endBg, ambient } = moods[mood];
  const table: Record<string, string[]> = {};
  for (const entry of alternates.split('; ')) {
    const [slug, looks] = entry.split(': ');
    table[slug] = looks.split(' ');
  }
  return { title, start, end, startBg, endBg, ambient, pool: pool.split(', '), alternates: table };
}

// The order is part of every sheet: the seed picks a page's scene by index.
export const spotDiffScenes: readonly SpotDiffScene[] = [
  scene(
    '海底找不同',
    'tropical-fish',
    'crab',
    'sea',
    'tropical-fish, blowfish, fish, spouting-whale, shark, octopus, shrimp, crab, spiral-shell, water-wave, herb, dolphin, seahorse, jellyfish, turtle, lobster, narwhal, seaweed, orca, clam, coral, goldfish, koi, clownfish, angelfish, eel, squid, manatee, sea-urchin, starfish, conch, stingray, whale',
    'tropical-fish: fish blowfish; blowfish: tropical-fish pufferfish; fish: tropical-fish goldfish; spouting-whale: whale dolphin; shark: dolphin orca; octopus: squid jellyfish; shrimp: lobster; crab: lobster hermit-crab; spiral-shell: clam conch; dolphin: shark whale; seahorse: fish; jellyfish: octopus; turtle: crab; lobster: crab shrimp; narwhal: whale; orca: whale shark; clam: scallop spiral-shell; goldfish: koi fish; koi: goldfish; clownfish: angelfish; angelfish: clownfish tropical-fish; squid: octopus',
  ),
  scene(
    '森林找不同',
    'deer',
    'deciduous-tree',
    'forest',
    'evergreen-tree, deciduous-tree, herb, fallen-leaf, deer, fox, rabbit, chipmunk, mushroom, owl, honeybee, bear, squirrel, butterfly, hedgehog, frog, maple-leaf, seedling, ladybug, bird',
    'evergreen-tree: deciduous-tree seedling; deciduous-tree: evergreen-tree; fox: rabbit squirrel; deer: rabbit hedgehog; rabbit: squirrel chipmunk; owl: bird; honeybee: butterfly ladybug; butterfly: ladybug honeybee; bear: fox hedgehog; mushroom: herb',
  ),
  scene(
    '农场找不同',
    'cow-face',
    'sheaf-of-rice',
    'farm',
    'cow-face, pig, chicken, sheep, horse-face, tractor, sheaf-of-rice, sunflower, apple, carrot, house-with-garden, duck, goat, rooster, dog-face, cat-face, egg, corn, pear',
    'cow-face: pig horse-face; pig: cow-face; chicken: duck rooster; sheep: goat; horse-face: cow-face; apple: pear; carrot: corn; duck: chicken; goat: sheep; rooster: chicken; dog-face: cat-face; cat-face: dog-face; pear: apple',
  ),
  scene(
    '海滩找不同',
    'palm-tree',
    'spiral-shell',
    'sun',
    'palm-tree, sun, beach-with-umbrella, water-wave, spiral-shell, hibiscus, tropical-fish, umbrella-on-ground, watermelon, flamingo, sunrise, crab, seahorse, ice-cream, coconut, starfish, sailboat, dolphin, anchor',
    'palm-tree: deciduous-tree; sun: sunrise; spiral-shell: clam; tropical-fish: fish; watermelon: melon; crab: lobster; starfish: star; sailboat: ship',
  ),
  scene(
    '花园找不同',
    'cherry-blossom',
    'butterfly',
    'blossom',
    'cherry-blossom, tulip, blossom, rose, sunflower, hibiscus, butterfly, honeybee, lady-beetle, herb, leaf-fluttering-in-wind, four-leaf-clover, seedling, mushroom, lotus, caterpillar, snail, dragonfly',
    'cherry-blossom: blossom hibiscus; tulip: rose; blossom: cherry-blossom; rose: tulip; sunflower: blossom; hibiscus: cherry-blossom; butterfly: honeybee; honeybee: butterfly lady-beetle; lady-beetle: honeybee; herb: seedling; seedling: herb; snail: caterpillar',
  ),
  scene(
    '太空找不同',
    'rocket',
    'ringed-planet',
    'space',
    'rocket, flying-saucer, glowing-star, star, ringed-planet, crescent-moon, comet, satellite, dizzy, globe-showing-europe-africa, new-moon, astronaut, telescope, milky-way, alien, shooting-star, sparkles, globe-showing-americas',
    'rocket: flying-saucer; flying-saucer: rocket; glowing-star: star; star: glowing-star; ringed-planet: globe-showing-europe-africa; crescent-moon: new-moon full-moon; comet: shooting-star; satellite: rocket; shooting-star: comet; globe-showing-americas: globe-showing-europe-africa',
  ),
  scene(
    '雪国找不同',
    'snowflake',
    'snowman',
    'snow',
    'snowflake, snowman, snowman-without-snow, skis, penguin, deer, evergreen-tree, christmas-tree, sled, cloud-with-snow, snow-capped-mountain, polar-bear, ice-skate, hot-beverage, scarf, moon',
    'snowflake: star; snowman: snowman-without-snow; snowman-without-snow: snowman; skis: sled; penguin: polar-bear; evergreen-tree: christmas-tree; christmas-tree: evergreen-tree; sled: skis; polar-bear: penguin; hot-beverage: teacup-without-handle; moon: crescent-moon',
  ),
  scene(
    '厨房找不同',
    'apple',
    'egg',
    'fruit',
    'apple, strawberry, carrot, bread, cupcake, cookie, glass-of-milk, egg, cooking, spoon, tomato, watermelon, grapes, doughnut, cheese, butter, lemon, orange-fruit, pear',
    'apple: pear green-apple; strawberry: cherries; carrot: hot-pepper; bread: baguette-bread croissant; cupcake: shortcake; cookie: doughnut; glass-of-milk: cup-with-straw; egg: cooking; tomato: apple; doughnut: cookie bagel; lemon: orange-fruit; orange-fruit: lemon tangerine',
  ),
  scene(
    '玩具房找不同',
    'teddy-bear',
    'balloon',
    'toy',
    'teddy-bear, locomotive, balloon, soccer-ball, video-game, puzzle, kite, artist-palette, japanese-dolls, game-die, carp-streamer, yo-yo, basketball, tennis, skateboard, drum, trumpet, crayon, bubbles',
    'teddy-bear: panda; locomotive: toy-train; balloon: kite; soccer-ball: basketball; basketball: soccer-ball; kite: balloon; game-die: dice; yo-yo: spinning-top; tennis: baseball; drum: toy-drum; trumpet: saxophone; crayon: pencil',
  ),
  scene(
    '城市找不同',
    'automobile',
    'office-building',
    'town',
    'automobile, taxi, bus, police-car, office-building, house, convenience-store, deciduous-tree, bus-stop, vertical-traffic-light, bicycle, ambulance, fire-engine, hospital, school, motorcycle, bank',
    'automobile: taxi; taxi: automobile; bus: minibus trolleybus; police-car: ambulance; office-building: hotel; house: house-with-garden; convenience-store: department-store; bicycle: motorcycle; ambulance: police-car; fire-engine: ambulance; hospital: school; school: hospital; motorcycle: bicycle motor-scooter',
  ),
  scene(
    '校园找不同',
    'school',
    'graduation-cap',
    'school',
    'school, graduation-cap, books, pencil, backpack, straight-ruler, triangular-ruler, abacus, notebook, globe, crayon, scissors, paintbrush, compass, magnifying-glass-tilted-left, clipboard',
    'books: notebook; pencil: crayon pen; backpack: briefcase; straight-ruler: triangular-ruler; triangular-ruler: straight-ruler; notebook: books; globe: globe-showing-americas; crayon: pencil; scissors: paperclip; paintbrush: pencil',
  ),
  scene(
    '节日庆典找不同',
    'balloon',
    'wrapped-gift',
    'festival',
    'balloon, wrapped-gift, party-popper, birthday-cake, confetti-ball, sparkler, fireworks, ribbon, candy, lollipop, jack-o-lantern, christmas-tree, moon-cake, cupcake, glowing-star, star',
    'balloon: kite; wrapped-gift: package; party-popper: confetti-ball; birthday-cake: cupcake; confetti-ball: party-popper; sparkler: fireworks; fireworks: sparkler; candy: lollipop; lollipop: candy; jack-o-lantern: pumpkin; cupcake: birthday-cake; glowing-star: star',
  ),
  scene(
    '运动场找不同',
    'soccer-ball',
    'trophy',
    'sport',
    'soccer-ball, basketball, tennis, volleyball, baseball, badminton, american-football, trophy, sports-medal, running-shirt, stopwatch, ice-skate, bicycle, skateboard',
    'soccer-ball: basketball volleyball; basketball: soccer-ball; tennis: baseball; volleyball: soccer-ball; baseball: tennis softball; badminton: tennis; american-football: rugby-football; trophy: sports-medal; sports-medal: trophy 1st-place-medal; ice-skate: roller-skate; bicycle: kick-scooter; skateboard: kick-scooter',
  ),
  scene(
    '市场找不同',
    'shopping-cart',
    'tomato',
    'garden',
    'shopping-cart, shopping-bags, tomato, carrot, apple, baguette-bread, cheese, money-bag, convenience-store, watermelon, grapes, bread, egg, orange-fruit, pear, cucumber, broccoli, fish, strawberry',
    'tomato: apple; carrot: hot-pepper; apple: tomato pear; baguette-bread: bread; cheese: butter; watermelon: melon; grapes: blueberries; bread: baguette-bread; egg: rice-ball; orange-fruit: tangerine; pear: apple; cucumber: zucchini; broccoli: cauliflower; fish: tropical-fish; strawberry: cherries raspberry',
  ),
  scene(
    '春节庆典找不同',
    'lantern-string',
    'red-envelope',
    'festival',
    'lantern-string, red-pocket-stack, spring-couplet, paper-cut-art, firecracker-string, chinese-knot, moon-cake, tangyuan, fireworks, red-envelope, fortune-cookie, red-paper-lantern, dragon-boat, dumpling',
    'lantern-string: red-paper-lantern; red-pocket-stack: red-envelope; spring-couplet: scroll; paper-cut-art: chinese-knot; firecracker-string: firecracker; chinese-knot: paper-cut-art; moon-cake: cookie; tangyuan: dumpling; fireworks: sparkler; red-envelope: red-pocket-stack; red-paper-lantern: lantern-string; dragon-boat: canoe; dumpling: tangyuan baozi',
  ),
  scene(
    '生肖派对找不同',
    'zodiac-dragon',
    'zodiac-rabbit',
    'festival',
    'zodiac-rat, zodiac-ox, zodiac-tiger, zodiac-rabbit, zodiac-dragon, zodiac-snake, zodiac-horse, zodiac-goat, zodiac-monkey, zodiac-rooster, zodiac-dog, zodiac-pig',
    'zodiac-rat: zodiac-ox; zodiac-tiger: zodiac-dog; zodiac-horse: zodiac-goat',
  ),
  scene(
    '丛林探险找不同',
    'lion',
    'elephant',
    'forest',
    'lion, tiger, elephant, giraffe, zebra, monkey, gorilla, hippopotamus, rhinoceros, leopard, cheetah, crocodile, snake, parrot, toucan, palm-tree, panda',
    'lion: tiger; tiger: lion leopard; elephant: rhinoceros; giraffe: zebra; zebra: horse; monkey: gorilla; gorilla: monkey; hippopotamus: rhinoceros; rhinoceros: hippopotamus; leopard: cheetah; cheetah: leopard; crocodile: lizard; parrot: toucan; toucan: parrot',
  ),
  scene(
    '天空气象找不同',
    'rainbow',
    'sun',
    'sky',
    'sun, cloud, cloud-with-rain, rainbow, snowflake, umbrella, crescent-moon, shooting-star, sun-behind-cloud, cloud-with-lightning, tornado, droplet, sun-with-face, wind-face, full-moon, night-with-stars',
    'sun: sun-with-face; cloud: cloud-with-rain; cloud-with-rain: cloud-with-snow cloud; rainbow: sunrise; snowflake: droplet; umbrella: closed-umbrella; crescent-moon: full-moon; shooting-star: comet; sun-behind-cloud: sun-behind-rain-cloud; cloud-with-lightning: cloud-with-lightning-and-rain; droplet: snowflake; sun-with-face: sun; full-moon: crescent-moon',
  ),
  scene(
    '音乐会找不同',
    'guitar',
    'piano',
    'music',
    'piano, guitar, violin, drum, trumpet, saxophone, flute, harp, cello, accordion, tambourine, maracas, xylophone, musical-note, microphone, guzheng',
    'piano: accordion; guitar: violin ukulele; violin: guitar cello; drum: long-drum; trumpet: saxophone; saxophone: trumpet; flute: recorder; harp: guzheng; cello: violin; accordion: piano; tambourine: drum; maracas: tambourine; xylophone: marimba; microphone: headphone',
  ),
  scene(
    '交通工程找不同',
    'excavator',
    'dump-truck',
    'road',
    'excavator, bulldozer, dump-truck, crane-truck, cement-mixer, forklift, road-roller, tractor, delivery-truck, fire-engine, tow-truck, pickup-truck, garbage-truck, container-truck, fuel-pump, snowplow',
    'excavator: bulldozer; bulldozer: excavator; dump-truck: delivery-truck; crane-truck: tower-crane; cement-mixer: dump-truck; forklift: tractor; road-roller: bulldozer; tractor: tractor-farm; delivery-truck: pickup-truck; fire-engine: ambulance; tow-truck: pickup-truck; pickup-truck: delivery-truck; garbage-truck: dump-truck; container-truck: articulated-lorry; snowplow: street-sweeper',
  ),
];
