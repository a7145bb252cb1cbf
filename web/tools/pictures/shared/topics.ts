import type { PictureSlug } from '../../../catalogue/pictureCatalogue';
import type { PageTheme } from '../../../kit/theme';

/** One row of a picture sheet's topic table: key and panel label, the page decoration and its pool. */
export interface PictureTopic extends PageTheme {
  readonly key: string;
  readonly label: string;
  readonly pool: readonly PictureSlug[];
}

/** Every picture a sheet of these themes may draw in its frame: start, end and both ambient pictures. */
export function themeSlugs(themes: Iterable<PageTheme>): PictureSlug[] {
  const slugs = new Set<PictureSlug>();
  for (const theme of themes) {
    slugs.add(theme.start);
    slugs.add(theme.end);
    slugs.add(theme.ambient[0]);
    slugs.add(theme.ambient[1]);
  }
  return [...slugs];
}

/** The frame pictures and every pool picture of a topic table, each once. */
export function topicTableSlugs(topics: readonly PictureTopic[]): PictureSlug[] {
  const slugs = new Set(themeSlugs(topics));
  for (const topic of topics) for (const slug of topic.pool) slugs.add(slug);
  return [...slugs];
}

/** The row of a key, or undefined ("random" and unknown keys). */
export function findTopic<T extends PictureTopic>(topics: readonly T[], key: string): T | undefined {
  return topics.find((topic) => topic.key === key);
}

/** The smallest pool of the table: "random" counts its page limit on it. */
export function smallestPool(topics: readonly PictureTopic[]): number {
  return Math.min(...topics.map((topic) => topic.pool.length));
}
