import { describe, expect, it } from 'vitest';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { buildColoringPage, clampedColoringCount, coloringPageCount, fallbackDifficulty, filteredPictures, type ColoringSettings } from './coloringArt';
import { readColoringSettings } from './coloringParams';
import { coloringThemes } from './coloringThemes';

const settings = (params: Record<string, unknown>): ColoringSettings => readColoringSettings(params);

describe('coloring pages', () => {
  it('reproduces the seeded example of the random style', () => {
    const s = settings({ seed: 1 });
    const pages = [0, 1, 2, 3].map((i) => buildColoringPage(s, i));
    expect(pages.map((p) => [p.family.code, p.variantIndex, p.theme.title])).toEqual([
      ['flower', 1, '公主与城堡'],
      ['cake', 2, '皎月之夜'],
      ['sun', 3, '雪国奇境'],
      ['tree', 0, '糖果乐园'],
    ]);
    // Seed 0 draws as seed 1.
    expect(buildColoringPage(settings({ seed: 0 }), 2)).toEqual(pages[2]);
  });

  it.each([
    [{ style: 'home-life', count: 20 }, 8],
    [{ style: 'mandala', count: 40 }, 20],
    [{ style: 'random', count: 1e6 }, 40],
    [{ style: 'owl', count: 9 }, 4],
    [{ style: 'picture', pictureTopic: 'fairy-imagination', difficulty: 'easy', count: 9 }, 1],
    [{ style: 'picture', pictureTopic: 'fairy-imagination', difficulty: 'hard', count: 9 }, 2],
    [{ style: 'picture', picturePerPage: 2, count: 5 }, 3],
    [{ style: 'no-such-style', count: 0 }, 1],
  ])('clamps %j to %i pages', (params, pages) => {
    expect(coloringPageCount(settings(params))).toBe(pages);
  });

  it('shows every variant of a style once within its count', () => {
    const s = settings({ style: 'home-life', count: 8 });
    const seen = new Set([0, 1, 2, 3, 4, 5, 6, 7].map((i) => {
      const page = buildColoringPage(s, i);
      return `${page.family.code}:${page.variantIndex}`;
    }));
    expect(seen.size).toBe(8);
    const owl = settings({ style: 'owl', count: 4 });
    expect(new Set([0, 1, 2, 3].map((i) => buildColoringPage(owl, i).family.code))).toEqual(new Set(['owl']));
    // An unknown style draws like random.
    expect(buildColoringPage(settings({ style: 'zzz' }), 0)).toEqual(buildColoringPage(settings({}), 0));
  });

  it('gives picture pages their pictures and still a theme from the page seed', () => {
    const s = settings({ style: 'picture', picturePerPage: 2, count: 5, seed: 7 });
    const pages = [0, 1, 2].map((i) => buildColoringPage(s, i));
    expect(pages.map((p) => p.pictures.length)).toEqual([2, 2, 1]);
    expect(pages.every((p) => p.family.code === 'picture' && p.ops.length === 0)).toBe(true);
    expect(coloringThemes).toContain(pages[0].theme);
    expect(new Set(pages.flatMap((p) => p.pictures.map((q) => q.slug))).size).toBe(5);
    expect(pages[0].pictures[0].url).toMatch(/\/paxolune\/coloring\/[a-z-]+\/[a-z-]+\.png$/);
  });

  it('falls back to pictures of any difficulty and picks the first difficulty a topic has', () => {
    expect(filteredPictures('fairy-imagination', 'hard').map((p) => p.slug)).toEqual(['bear-drum-easy', 'kitten-bunny-band-medium']);
    expect(fallbackDifficulty('fairy-imagination', 'hard')).toBe('easy');
    expect(fallbackDifficulty('life-growth', 'hard')).toBe('hard');
    expect(clampedColoringCount(settings({ style: 'picture', difficulty: 'easy', count: 40 }))).toBe(filteredPictures('all', 'easy').length);
  });

  it('draws vector pages in finite unit coordinates', () => {
    for (const style of ['mandala', 'random']) {
      for (const difficulty of ['easy', 'medium', 'hard']) {
        for (let i = 0; i < 40; i++) {
          const { ops } = buildColoringPage(settings({ style, difficulty, count: 40, seed: 3 }), i);
          expect(ops.length).toBeGreaterThan(5);
          const numbers = ops.flatMap((op) => (op.kind === 'polygon' ? op.points.flat() : Object.values(op).filter((v) => typeof v === 'number')));
          expect(numbers.every((n) => Number.isFinite(n) && Math.abs(n) <= 1.05)).toBe(true);
        }
      }
    }
  });

  it('decorates pages with 82 themes whose pictures the catalogue holds', () => {
    expect(coloringThemes).toHaveLength(82);
    const slugs = new Set(coloringThemes.flatMap((t) => [t.start, t.end, ...t.ambient]));
    expect(slugs.size).toBe(170);
    for (const slug of slugs) expect(flashcardImageUrl(slug), slug).toBeDefined();
  });
});
