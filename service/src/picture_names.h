/*
 * Maps picture slugs to the names under which the icon sets hold their emoji.
 * ContentHost::emojiNameFor looks here only when the set has no icon of the slug's own name, and
 * takes the alias only if the set has that icon. The lookup goes one step, so a value must be an
 * icon name and not another key to be resolved. For "b-is-for-bee" the part after "-is-for-" is
 * looked up, and "bee" leads to "honeybee".
 */
#pragma once
#include <string>
#include <unordered_map>

namespace paxolune::service {

/// Slugs of the picture catalogue whose emoji goes by another name in the emoji packages.
/// Only clear equivalents are listed; every other slug without an emoji of its own name gets a
/// generated picture.
inline const std::unordered_map<std::string, std::string> &emojiNameAliases() {
  // Built on the first call and kept until the program ends, so references to entries stay valid;
  // initialisation of a local static is thread-safe. Keys are unique, but several slugs may share
  // an icon, as "sheep" and "lamb" both give "ewe". A changed entry shows only in pictures not yet
  // cached, unless kCacheVersion changes too.
  static const std::unordered_map<std::string, std::string> aliases = {
      {"1", "keycap-1"}, {"2", "keycap-2"}, {"3", "keycap-3"}, {"4", "keycap-4"}, {"5", "keycap-5"},
      {"6", "keycap-6"}, {"7", "keycap-7"}, {"8", "keycap-8"}, {"9", "keycap-9"}, {"10", "keycap-10"},
      {"black", "black-circle"}, {"blue", "blue-circle"}, {"brown", "brown-circle"}, {"green", "green-circle"},
      {"orange", "orange-circle"}, {"purple", "purple-circle"}, {"red", "red-circle"}, {"white", "white-circle"},
      {"yellow", "yellow-circle"}, {"circle", "red-circle"}, {"square", "blue-square"}, {"heart", "red-heart"},
      {"diamond", "large-orange-diamond"},
      {"apple", "red-apple"}, {"kiwi", "kiwi-fruit"}, {"cherry", "cherries"}, {"orange-fruit", "tangerine"},
      {"chick", "baby-chick"}, {"juice", "beverage-box"}, {"cake", "shortcake"}, {"cheese", "cheese-wedge"},
      {"chocolate", "chocolate-bar"}, {"cookies", "cookie"}, {"noodles", "steaming-bowl"},
      {"pumpkin", "jack-o-lantern"}, {"pumpkin-veg", "jack-o-lantern"}, {"sweet-potato", "roasted-sweet-potato"},
      {"corn", "ear-of-corn"},
      {"bee", "honeybee"}, {"ladybug", "lady-beetle"},
      {"piano", "musical-keyboard"},
      {"moon", "crescent-moon"}, {"tree", "deciduous-tree"}, {"flower", "blossom"},
      {"cap", "billed-cap"}, {"hat", "womans-hat"}, {"shoes", "running-shoe"}, {"boots", "hiking-boot"},
      {"book", "green-book"}, {"globe", "globe-showing-asia-australia"}, {"ruler", "straight-ruler"},
      {"sheep", "ewe"}, {"lamb", "ewe"}, {"piglet", "pig-face"}, {"puppy", "dog-face"}, {"kitten", "cat-face"},
      {"tabby-cat", "cat"}, {"hen", "chicken"}, {"duckling", "front-facing-baby-chick"}, {"gosling", "goose"},
      {"calf", "cow-face"}, {"bull", "ox"}, {"pony", "horse"}, {"foal", "horse-face"}, {"kid-goat", "goat"},
      {"squirrel", "chipmunk"},
      {"zodiac-dog", "dog-face"}, {"zodiac-dragon", "dragon-face"}, {"zodiac-goat", "goat"},
      {"zodiac-horse", "horse-face"}, {"zodiac-monkey", "monkey-face"}, {"zodiac-ox", "ox"},
      {"zodiac-pig", "pig-face"}, {"zodiac-rabbit", "rabbit-face"}, {"zodiac-rat", "rat"},
      {"zodiac-rooster", "rooster"}, {"zodiac-snake", "snake"}, {"zodiac-tiger", "tiger-face"},
      {"dice", "game-die"}, {"puzzle", "puzzle-piece"}, {"toy-car", "automobile"}, {"toy-train", "locomotive"},
      {"school-bus", "bus"},
  };
  return aliases;
}

}  // namespace paxolune::service
