// Pictures a child takes for one another: the same thing drawn twice (two dice, two ladybugs), the
// same animal as a whole and as a face or a zodiac sign, close relatives that differ only in
// details a child does not name (squirrel and chipmunk, a bee and a honeybee). One family a line.
// The man-, woman- and person- forms of one figure are families too, without a line each (see
// lookAlikes.ts). Found by comparing the pictures themselves, then read one by one.
export const LOOK_ALIKE_FAMILIES_TEXT = `
astronaut man-astronaut woman-astronaut
bee honeybee
ladybug lady-beetle
bus school-bus oncoming-bus
squirrel chipmunk
glasses sunglasses
dice game-die
moon crescent-moon
pumpkin pumpkin-veg jack-o-lantern
orange-fruit tangerine
locomotive toy-train
automobile toy-car
chick baby-chick front-facing-baby-chick hatching-chick
chicken hen
mouse rat zodiac-rat
cat tabby-cat
cat-face kitten grinning-cat
dog-face puppy zodiac-dog
ox bull zodiac-ox
cow-face calf
horse pony
horse-face foal zodiac-horse
goat kid-goat zodiac-goat
sheep lamb ram
pig piglet zodiac-pig
dragon-face zodiac-dragon
snake zodiac-snake
rooster zodiac-rooster
goose gosling
juice beverage-box
corn ear-of-corn
cookie cookies
cake shortcake
cherry cherries
sweet-potato roasted-sweet-potato
ruler straight-ruler
running-shoe shoes
boots hiking-boot
hat womans-hat
tree deciduous-tree
christmas-tree evergreen-tree
flower blossom
camel two-hump-camel
snowman snowman-without-snow
umbrella umbrella-with-rain-drops
camera camera-with-flash
blowfish pufferfish
whale spouting-whale
conch spiral-shell
parakeet budgie lovebird
man person
woman person
`;
