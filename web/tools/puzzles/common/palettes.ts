import type { PictureSlug } from '../../../catalogue/pictureCatalogue';
import type { PageTheme, Rgb255 } from '../../../kit/theme';

// Page colours and small ambient pictures shared by the puzzle sheets' theme tables, by mood. A
// theme row names the two pictures that show its subject and borrows the rest from one mood.

export interface Mood {
  startBg: Rgb255;
  endBg: Rgb255;
  ambient: readonly [PictureSlug, PictureSlug];
}

export const moods = {
  meadow: { startBg: [255, 235, 210], endBg: [220, 240, 215], ambient: ['herb', 'seedling'] },
  forest: { startBg: [220, 240, 215], endBg: [240, 230, 205], ambient: ['leaf-fluttering-in-wind', 'herb'] },
  sea: { startBg: [215, 235, 250], endBg: [200, 230, 240], ambient: ['water-wave', 'droplet'] },
  sky: { startBg: [220, 235, 250], endBg: [255, 240, 215], ambient: ['cloud', 'sparkles'] },
  night: { startBg: [225, 220, 245], endBg: [220, 225, 240], ambient: ['star', 'sparkles'] },
  space: { startBg: [220, 230, 255], endBg: [235, 220, 255], ambient: ['star', 'sparkles'] },
  blossom: { startBg: [255, 225, 235], endBg: [255, 235, 215], ambient: ['cherry-blossom', 'sparkles'] },
  sweet: { startBg: [255, 220, 230], endBg: [255, 240, 210], ambient: ['candy', 'sparkles'] },
  fruit: { startBg: [255, 225, 215], endBg: [255, 240, 200], ambient: ['cherries', 'sparkles'] },
  garden: { startBg: [225, 245, 220], endBg: [255, 240, 215], ambient: ['seedling', 'sun'] },
  snow: { startBg: [225, 235, 245], endBg: [240, 240, 250], ambient: ['snowflake', 'sparkles'] },
  autumn: { startBg: [255, 230, 200], endBg: [245, 230, 210], ambient: ['maple-leaf', 'fallen-leaf'] },
  town: { startBg: [230, 232, 245], endBg: [245, 240, 225], ambient: ['vertical-traffic-light', 'sparkles'] },
  road: { startBg: [255, 235, 200], endBg: [225, 235, 245], ambient: ['chequered-flag', 'sparkles'] },
  magic: { startBg: [240, 225, 250], endBg: [255, 225, 240], ambient: ['crescent-moon', 'sparkles'] },
  school: { startBg: [235, 235, 250], endBg: [255, 240, 220], ambient: ['pencil', 'star'] },
  sport: { startBg: [255, 232, 205], endBg: [220, 240, 225], ambient: ['sports-medal', 'sparkles'] },
  toy: { startBg: [255, 225, 235], endBg: [225, 235, 250], ambient: ['balloon', 'star'] },
  sun: { startBg: [255, 238, 190], endBg: [255, 245, 205], ambient: ['sun', 'sparkles'] },
  farm: { startBg: [255, 238, 200], endBg: [225, 240, 210], ambient: ['sheaf-of-rice', 'herb'] },
  music: { startBg: [240, 235, 250], endBg: [255, 240, 220], ambient: ['musical-note', 'sparkles'] },
  festival: { startBg: [255, 222, 222], endBg: [255, 238, 205], ambient: ['sparkles', 'party-popper'] },
} as const satisfies Record<string, Mood>;

export type MoodName = keyof typeof moods;

/** One theme row: its title, the two pictures of its subject, colours from a mood. */
export function themeRow(title: string, start: PictureSlug, end: PictureSlug, mood: MoodName): PageTheme {
  const { startBg, endBg, ambient } = moods[mood];
  return { title, start, end, startBg, endBg, ambient };
}
