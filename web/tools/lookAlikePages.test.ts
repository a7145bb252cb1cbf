import { describe, expect, it, vi } from 'vitest';
import { countTopicKeys, countTopics } from '../catalogue/countPools';
import { emojiNameZh, zhNameOf } from '../catalogue/pictureNames';
import { lookAlikeFamilies, looksAlike } from '../catalogue/lookAlikes';
import { circleTargetPage, targetName } from './counting/circle-target/circleTargetPage';
import { circleTargetParams } from './counting/circle-target/circleTargetParams';
import { oddOneOutPage } from './counting/odd-one-out/oddOneOutPage';
import { oddOneOutParams } from './counting/odd-one-out/oddOneOutParams';
import { spotExtraPage } from './counting/spot-extra/spotExtraPage';
import { spotExtraParams } from './counting/spot-extra/spotExtraParams';
import { whoHidItPage } from './counting/who-hid-it/whoHidItPage';
import { whoHidItParams } from './counting/who-hid-it/whoHidItParams';
import { numberGridLayout } from './numbers/number-grid/grid';
import { buildMatchingPage } from './pictures/matching/matchingModel';
import { readMatchingParams } from './pictures/matching/matchingParams';
import { buildPeekabooPages } from './pictures/peekaboo/peekabooModel';
import { readPeekabooParams } from './pictures/peekaboo/peekabooParams';

/** The pairs of a list a child would take for one another. */
function lookAlikePairs(slugs: readonly string[]): string[] {
  const found: string[] = [];
  for (let i = 0; i < slugs.length; i++) {
    for (let j = i + 1; j < slugs.length; j++) {
      if (slugs[i] !== slugs[j] && looksAlike(slugs[i], slugs[j])) found.push(`${slugs[i]}/${slugs[j]}`);
    }
  }
  return found;
}

describe('look-alike pictures', () => {
  it('names only catalogue pictures, each in one family', () => {
    const seen = new Set<string>();
    for (const family of lookAlikeFamilies()) {
      for (const slug of family) {
        expect(emojiNameZh.has(slug), slug).toBe(true);
        expect(seen.has(slug), slug).toBe(false);
        seen.add(slug);
      }
    }
    expect(looksAlike('squirrel', 'chipmunk')).toBe(true);
    expect(looksAlike('man-cook', 'woman-cook')).toBe(true);
    expect(looksAlike('cook', 'person-cook')).toBe(false); // no person-cook in the catalogue
    expect(looksAlike('cat', 'dog')).toBe(false);
  });

  it('never shares a page, a row or a group where the child must tell pictures apart', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const found: string[] = [];
    const check = (where: string, slugs: readonly string[]) => {
      for (const pair of lookAlikePairs(slugs)) found.push(`${where}: ${pair}`);
    };
    for (let seed = 1; seed <= 400; seed++) {
      const e = seed % 3;
      const grid = numberGridLayout({ seed }, e);
      check(`number-grid ${seed}`, grid.cells.flatMap((cell) => (cell.slug ? [cell.slug] : [])));
      for (const mode of ['same', 'shadow']) {
        const matching = buildMatchingPage(readMatchingParams({ seed, mode, pairs: 8 }), e);
        check(`matching ${mode} ${seed}`, matching.left);
      }
      for (const page of buildPeekabooPages(readPeekabooParams({ seed, count: 3 }))) check(`peekaboo ${seed}`, page.hidden);
      const extra = spotExtraPage(spotExtraParams.read({ ...spotExtraParams.defaults, seed }), e);
      for (const row of extra.rows) check(`spot-extra ${seed}`, row.right);
      const circle = circleTargetPage(circleTargetParams.read({ ...circleTargetParams.defaults, seed }), e);
      for (const group of circle.groups) check(`circle-target ${seed}`, group.items.map((item) => item.slug));
      const odd = oddOneOutPage(oddOneOutParams.read({ ...oddOneOutParams.defaults, seed }), e);
      for (const row of odd.rows) check(`odd-one-out ${seed}`, row.slugs);
      const hid = whoHidItPage(whoHidItParams.read({ ...whoHidItParams.defaults, seed }), e);
      for (const puzzle of hid.puzzles) check(`who-hid-it ${seed}`, puzzle.items);
    }
    expect(found).toEqual([]);
  });
});

describe('names in a pool', () => {
  it('gives every picture of a counting pool its own name, in the sheets that print one', () => {
    const clashes: string[] = [];
    for (const key of countTopicKeys) {
      for (const [label, name] of [
        ['name', zhNameOf],
        ['circle-target', targetName],
      ] as const) {
        const bySlug = new Map<string, string>();
        for (const slug of countTopics[key].pool) {
          const text = name(slug);
          const other = bySlug.get(text);
          if (other !== undefined && other !== slug) clashes.push(`${key} ${label} ${text}: ${other}/${slug}`);
          bySlug.set(text, slug);
        }
      }
    }
    expect(clashes).toEqual([]);
    expect([zhNameOf('custard'), zhNameOf('guard'), zhNameOf('chicken'), zhNameOf('chick')]).toEqual(['布丁', '卫兵', '鸡', '小鸡']);
  });
});
