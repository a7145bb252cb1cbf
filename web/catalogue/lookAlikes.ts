import { LOOK_ALIKE_FAMILIES_TEXT } from './lookAlikeTable';
import { onFirstUse } from '../kit/onFirstUse';
import { emojiNameZh } from './pictureNames';

// Which pictures a child would take for one another. A page that asks a child to tell pictures
// apart (count these, circle those, find the odd one, match the shadow) never shows two of one
// family.

const PEOPLE_PREFIXES = ['man-', 'woman-', 'person-'];

function buildFamilies(): Map<string, Set<string>> {
  const families = new Map<string, Set<string>>();
  const join = (members: readonly string[]) => {
    const family = new Set<string>();
    for (const member of members) for (const known of families.get(member) ?? [member]) family.add(known);
    for (const member of family) families.set(member, family);
  };
  for (const line of LOOK_ALIKE_FAMILIES_TEXT.split('\n')) {
    const members = line.trim().split(/\s+/).filter(Boolean);
    if (members.length > 1) join(members);
  }
  // The man-, woman- and person- forms of a figure, and the figure's plain form where there is one.
  const byFigure = new Map<string, string[]>();
  for (const slug of emojiNameZh.keys()) {
    const prefix = PEOPLE_PREFIXES.find((p) => slug.startsWith(p));
    if (!prefix) continue;
    const figure = slug.slice(prefix.length);
    byFigure.set(figure, [...(byFigure.get(figure) ?? []), slug]);
  }
  for (const [figure, forms] of byFigure) join(emojiNameZh.has(figure) ? [figure, ...forms] : forms);
  return families;
}

const families = onFirstUse(buildFamilies);

/** Whether a child would take the two pictures for one another (a picture looks like itself). */
export function looksAlike(a: string, b: string): boolean {
  return a === b || (families().get(a)?.has(b) ?? false);
}

/** Whether `slug` or a look-alike of it is among `shown`. */
export function lookAlikeShown(slug: string, shown: Iterable<string>): boolean {
  for (const other of shown) if (looksAlike(slug, other)) return true;
  return false;
}

/** The families of the table, each once (for checks). */
export function lookAlikeFamilies(): ReadonlySet<string>[] {
  return [...new Set(families().values())];
}

/** How many pictures of the list a child can tell apart: look-alikes count once. */
export function distinctLooks(slugs: Iterable<string>): number {
  const kept: string[] = [];
  for (const slug of slugs) if (!lookAlikeShown(slug, kept)) kept.push(slug);
  return kept.length;
}

/**
 * The list with every picture that looks like an earlier one swapped for the first picture of
 * `pool` that looks like none of the list; kept as it is when the pool has no such picture. A list
 * without look-alikes comes back unchanged.
 */
export function apartLooks(list: readonly string[], pool: readonly string[]): string[] {
  const out: string[] = [];
  for (const [i, slug] of list.entries()) {
    if (!lookAlikeShown(slug, out)) {
      out.push(slug);
      continue;
    }
    const later = list.slice(i + 1);
    const swap = pool.find((candidate) => !lookAlikeShown(candidate, out) && !lookAlikeShown(candidate, later));
    out.push(swap ?? slug);
  }
  return out;
}
