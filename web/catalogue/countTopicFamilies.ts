// Counting topics that a child takes for one kind of thing: a plumber is one of the people as
// much as a grandmother is, a sheep one of the animals as much as a cat. A picture that is odd in a
// row must come from another family, or the row has no odd one out. Topics not named here are a
// family of their own.
export const COUNT_TOPIC_FAMILIES: readonly (readonly string[])[] = [
  ['wild-animals', 'sea-creatures', 'birds', 'insects', 'dinosaurs', 'farm-animals', 'pets'],
  ['fruits', 'vegetables', 'food', 'drinks'],
  ['jobs', 'family', 'body', 'emotions', 'hand-gestures'],
  ['toys', 'sports', 'instruments', 'school'],
  ['nature', 'weather', 'space', 'flowers'],
];

/** Whether two counting topics are of one family (a topic is of its own). */
export function sameTopicFamily(a: string, b: string): boolean {
  return a === b || COUNT_TOPIC_FAMILIES.some((family) => family.includes(a) && family.includes(b));
}
