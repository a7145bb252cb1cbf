import { contentBaseUrl } from '../config';
import { mapOnFirstUse, onFirstUse } from '../kit/onFirstUse';
import { PICTURE_GROUPS, VERSIONED_PICTURES } from './flashcardImages';
import { OUTLINE_GROUPS } from './flashcardOutlines';

/** The name of a picture in every generator table: lower-case words joined by "-", or a number "1".."10". */
export type PictureSlug = string;

/** Folder of the PNG pictures on the content host. */
export const PICTURE_FOLDER = '/paxolune/flashcard/';
/** Folder of the SVG outline drawings (used by the pattern-colouring sheets). */
export const OUTLINE_FOLDER = '/paxolune/flashcard-outline/';
/** Query that makes caches holding a picture's first drawing fetch the redrawn one. */
export const PICTURE_VERSION_QUERY = '?v=20260607';

/** One folder of the content host with the slugs it holds. */
export type PictureGroup = readonly [group: string, slugs: readonly PictureSlug[]];

/**
 * Builds slug → address for one folder table. A slug listed twice would silently point at only one of its
 * folders, so the table is refused when it is built instead.
 */
function addressTable(
  table: Readonly<Record<string, readonly string[]>>,
  address: (group: string, slug: PictureSlug) => string,
  tableName: string,
): ReadonlyMap<PictureSlug, string> {
  const addresses = new Map<PictureSlug, string>();
  for (const [group, slugs] of Object.entries(table)) {
    for (const slug of slugs) {
      if (addresses.has(slug)) throw new Error(`${tableName}: slug "${slug}" is listed twice`);
      addresses.set(slug, address(group, slug));
    }
  }
  return addresses;
}

function versionedSlugs(): ReadonlySet<string> {
  const keys = new Set<string>();
  for (const [group, slugs] of Object.entries(VERSIONED_PICTURES)) {
    const folder = PICTURE_GROUPS[group];
    for (const slug of slugs) {
      if (!folder?.includes(slug)) throw new Error(`versioned picture "${group}/${slug}" is not in the catalogue`);
      keys.add(`${group}/${slug}`);
    }
  }
  return keys;
}

const versioned = onFirstUse(versionedSlugs);

/** Every picture slug with the address of its PNG picture. */
export const FLASHCARD_IMAGES: ReadonlyMap<PictureSlug, string> = mapOnFirstUse(() =>
  addressTable(
    PICTURE_GROUPS,
    (group, slug) =>
      `${contentBaseUrl}${PICTURE_FOLDER}${group}/${slug}.png` +
      (versioned().has(`${group}/${slug}`) ? PICTURE_VERSION_QUERY : ''),
    'pictures',
  ),
);

/** Every slug that has an outline drawing, with the address of its SVG. */
export const FLASHCARD_OUTLINES: ReadonlyMap<PictureSlug, string> = mapOnFirstUse(() =>
  addressTable(OUTLINE_GROUPS, (group, slug) => `${contentBaseUrl}${OUTLINE_FOLDER}${group}/${slug}.svg`, 'outlines'),
);

/**
 * Address of a slug's PNG picture, or undefined for a slug the catalogue does not hold. The match is exact
 * (case and blanks count): a slug that is not found must yield no picture and no request.
 */
export function flashcardImageUrl(slug: PictureSlug): string | undefined {
  return FLASHCARD_IMAGES.get(slug);
}

/** Address of a slug's SVG outline, or null when the slug has no outline drawing. Exact match, like the pictures. */
export function flashcardOutlineUrl(slug: PictureSlug): string | null {
  return FLASHCARD_OUTLINES.get(slug) ?? null;
}

/** Every folder of the content host with its slugs: the PNG picture folders and the SVG outline folders. */
export function pictureGroups(): { pictures: PictureGroup[]; outlines: PictureGroup[] } {
  return {
    pictures: Object.entries(PICTURE_GROUPS),
    outlines: Object.entries(OUTLINE_GROUPS),
  };
}
