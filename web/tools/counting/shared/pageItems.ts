import { pickCountTopic } from '../../../catalogue/countPools';
import { lookAlikeShown } from '../../../catalogue/lookAlikes';
import { pagedPoolWindow } from '../../../kit/pagedPool';
import type { PageTheme } from '../../../kit/theme';

// Pictures for the rows of one page. The paged pool window walks a topic's pool without repeats,
// but a page may need more pictures than a small pool holds (four rows of six from the 13 hand
// gestures). Rows then still never hold a picture twice, and a page repeats a picture only once
// every picture of the pool is already on it. A look-alike of a picture (two dice, a squirrel and a
// chipmunk) counts as that picture: a child could not tell the two apart.

/**
 * `rows` slices of `rowSize` pictures for page p: the window's pictures in order where they keep
 * those rules, otherwise the first pool pictures that do (the page's own first, then repeats).
 */
export function poolRows(pool: readonly string[], rowSize: number, rows: number, p: number, base: number): string[][] {
  const window = pagedPoolWindow(pool, rowSize * rows, p, base);
  const onPage = new Set<string>();
  const out: string[][] = [];
  for (let r = 0; r < rows; r++) {
    const row: string[] = [];
    for (let i = 0; i < rowSize; i++) {
      const proposed = window[r * rowSize + i];
      const pick = acceptable(proposed, row, onPage, pool) ? proposed : replacement(pool, row, onPage);
      if (pick === undefined) break; // a pool smaller than one row: the row stays short
      row.push(pick);
      onPage.add(pick);
    }
    out.push(row);
  }
  return out;
}

function acceptable(slug: string | undefined, row: readonly string[], onPage: ReadonlySet<string>, pool: readonly string[]): slug is string {
  if (slug === undefined || lookAlikeShown(slug, row)) return false;
  return !lookAlikeShown(slug, onPage) || onPage.size >= pool.length;
}

function replacement(pool: readonly string[], row: readonly string[], onPage: ReadonlySet<string>): string | undefined {
  return (
    pool.find((slug) => !lookAlikeShown(slug, onPage)) ??
    pool.find((slug) => !lookAlikeShown(slug, row)) ??
    pool.find((slug) => !row.includes(slug))
  );
}

/** The first entry of `candidates` that is not in `avoid`, else the first that is not in `mustAvoid`. */
export function firstNotIn<T>(candidates: readonly T[], avoid: ReadonlySet<T>, mustAvoid: ReadonlySet<T> = new Set()): T | undefined {
  return candidates.find((item) => !avoid.has(item)) ?? candidates.find((item) => !mustAvoid.has(item));
}

/**
 * The list with every picture the page already shows, or the list holds earlier, swapped for the
 * first picture of `pool` that is new to both. Once the pool has nothing new, a picture may repeat
 * one from elsewhere on the page, never one of the list. Lists without repeats come back unchanged.
 */
export function withoutPageRepeats(list: readonly string[], onPage: ReadonlySet<string>, pool: readonly string[]): string[] {
  const out: string[] = [];
  const unused = (candidate: string) => !out.includes(candidate) && !list.includes(candidate);
  for (const slug of list) {
    if (!lookAlikeShown(slug, onPage) && !lookAlikeShown(slug, out)) {
      out.push(slug);
      continue;
    }
    const fresh = pool.find((candidate) => !lookAlikeShown(candidate, onPage) && !lookAlikeShown(candidate, out) && unused(candidate));
    if (fresh !== undefined) out.push(fresh);
    else if (!out.includes(slug)) out.push(slug);
    else out.push(pool.find(unused) ?? slug);
  }
  return out;
}

/** The decoration of page e: the topic the mix (s × 7919 + e × 131) × 37 + e × 101 picks. */
export function drillDecorationTheme(seed: number, pageIndex: number, topic: string): PageTheme {
  return pickCountTopic((seed * 7919 + pageIndex * 131) * 37 + pageIndex * 101, topic);
}
