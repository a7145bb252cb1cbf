import { mapOnFirstUse } from '../kit/onFirstUse';
import { countTopics, isCountTopicKey } from './countPools';
import { PICTURE_NAME_OVERRIDES_TEXT } from './pictureNameOverrides';
import { PICTURE_NAMES_TEXT } from './pictureNameTable';
import type { PictureSlug } from './pictureCatalogue';

// Chinese names of pictures, for the sheets that print a picture's name beside it. The main table
// names every catalogue picture but a few symbols and wheelchair figures; the overrides hold the
// everyday words children know (小猫 rather than 猫) and win over the main name.

/** A picture slug with the name a sheet prints for it. */
export interface PoolItem {
  slug: PictureSlug;
  zh: string;
}

/** Reads "slug name" lines; blank lines and "#" group headings are skipped. A slug listed twice is refused. */
export function parseNameLines(text: string, tableName: string): ReadonlyMap<PictureSlug, string> {
  const names = new Map<PictureSlug, string>();
  for (const raw of text.split('\n')) {
    const line = raw.trim();
    if (line === '' || line.startsWith('#')) continue;
    const gap = line.indexOf(' ');
    const slug = gap < 0 ? line : line.slice(0, gap);
    const name = gap < 0 ? '' : line.slice(gap + 1).trim();
    if (name === '') throw new Error(`${tableName}: "${slug}" has no name`);
    if (names.has(slug)) throw new Error(`${tableName}: "${slug}" is listed twice`);
    names.set(slug, name);
  }
  return names;
}

export const emojiNameZh: ReadonlyMap<PictureSlug, string> = mapOnFirstUse(() => parseNameLines(PICTURE_NAMES_TEXT, 'picture names'));
export const emojiNameZhOverrides: ReadonlyMap<PictureSlug, string> = mapOnFirstUse(() =>
  parseNameLines(PICTURE_NAME_OVERRIDES_TEXT, 'name overrides'),
);

/**
 * Pictures that a counting topic shows although the main table leaves them unnamed: a sheet must
 * print a word a child can read, never the picture's file name.
 */
const POOL_PICTURE_NAMES: ReadonlyMap<PictureSlug, string> = new Map([['sport-utility-vehicle', '越野车']]);

/** The name a sheet prints for a picture: the everyday word, else the plain name, else the slug itself. */
export function zhNameOf(slug: PictureSlug): string {
  return emojiNameZhOverrides.get(slug) ?? emojiNameZh.get(slug) ?? POOL_PICTURE_NAMES.get(slug) ?? slug;
}

/** A counting topic's pool, in pool order, each picture with its name; nothing for an unknown topic. */
export function countTopicPoolWithNames(key: string): PoolItem[] {
  if (!isCountTopicKey(key)) return [];
  return countTopics[key].pool.map((slug) => ({ slug, zh: zhNameOf(slug) }));
}
