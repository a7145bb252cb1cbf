import { afterEach, describe, expect, it, vi } from 'vitest';
import { contentBaseUrl } from '../config';
import {
  FLASHCARD_IMAGES,
  FLASHCARD_OUTLINES,
  PICTURE_VERSION_QUERY,
  flashcardImageUrl,
  flashcardOutlineUrl,
  pictureGroups,
} from './pictureCatalogue';

const picture = (group: string, slug: string, versioned = false) =>
  `${contentBaseUrl}/paxolune/flashcard/${group}/${slug}.png${versioned ? '?v=20260607' : ''}`;
const outline = (group: string, slug: string) => `${contentBaseUrl}/paxolune/flashcard-outline/${group}/${slug}.svg`;

/** Slugs per folder as the content host holds them; a slug lost or doubled in the tables shows up here. */
const PICTURE_COUNTS: Record<string, number> = {
  _activities: 59, '_animals-nature': 47, '_extras-shared': 231, _flags: 7, '_food-drink': 69,
  '_legacy-extras': 17, _objects: 200, '_people-body': 316, '_smileys-emotion': 158, _symbols: 193,
  '_travel-places': 154, alphabet: 26, birds: 10, 'chinese-festival': 17, 'chinese-zodiac': 12, clothes: 11,
  colours: 9, 'country-flags': 25, 'daily-life': 16, 'days-of-the-week': 7, dinosaurs: 8, drinks: 10, family: 10,
  'farm-animals': 24, food: 35, fruits: 45, insects: 25, instruments: 30, jobs: 10, 'measure-words': 15,
  numbers: 10, outside: 9, pets: 12, school: 12, shapes: 6, 'solar-terms': 24, space: 9, toys: 21,
  'under-the-sea': 30, vegetables: 46, vehicles: 19, 'wild-animals': 39,
};
const VERSIONED_COUNTS: Record<string, number> = {
  'chinese-festival': 17, 'chinese-zodiac': 12, 'country-flags': 25, 'daily-life': 16, food: 22, fruits: 31,
  insects: 15, instruments: 21, 'measure-words': 15, 'solar-terms': 24, 'under-the-sea': 20, vegetables: 32,
  vehicles: 19, 'wild-animals': 21,
};
const OUTLINE_COUNTS: Record<string, number> = {
  _activities: 58, '_animals-nature': 47, '_extras-shared': 231, _flags: 7, '_food-drink': 69,
  '_legacy-extras': 15, _objects: 200, '_people-body': 316, '_smileys-emotion': 158, _symbols: 193,
  '_travel-places': 154, alphabet: 26, clothes: 11, colours: 9, 'days-of-the-week': 7, 'farm-animals': 12,
  food: 14, fruits: 14, insects: 10, instruments: 10, numbers: 10, outside: 10, school: 12, shapes: 5, toys: 12,
  'under-the-sea': 10, vegetables: 14, 'wild-animals': 18,
};

const groupOf = (address: string) => address.split('/').at(-2)!;

describe('catalogue contents', () => {
  const { pictures, outlines } = pictureGroups();

  it('holds 2,033 pictures in 42 folders and 1,652 outlines in 28 folders', () => {
    expect(FLASHCARD_IMAGES.size).toBe(2033);
    expect(FLASHCARD_OUTLINES.size).toBe(1652);
    expect(pictures).toHaveLength(42);
    expect(outlines).toHaveLength(28);
    expect(pictures.filter(([group]) => group.startsWith('_'))).toHaveLength(11);
  });

  it('has the expected number of slugs in every folder, each listed once and sorted', () => {
    expect(Object.fromEntries(pictures.map(([g, s]) => [g, s.length]))).toEqual(PICTURE_COUNTS);
    expect(Object.fromEntries(outlines.map(([g, s]) => [g, s.length]))).toEqual(OUTLINE_COUNTS);
    for (const [, slugs] of [...pictures, ...outlines]) {
      expect(new Set(slugs).size).toBe(slugs.length);
      expect([...slugs].sort()).toEqual(slugs);
    }
  });

  it('uses only lower-case kebab-case slugs or the numbers 1 to 10', () => {
    const odd = [...FLASHCARD_IMAGES.keys()].filter((slug) => !/^[a-z0-9]+(-[a-z0-9]+)*$/.test(slug));
    expect(odd).toEqual([]);
    const numeric = [...FLASHCARD_IMAGES.keys()].filter((slug) => /^\d+$/.test(slug)).map(Number);
    expect(numeric.sort((a, b) => a - b)).toEqual([1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
  });

  it('gives the version query to exactly 290 pictures, in the redrawn folders', () => {
    const versioned = [...FLASHCARD_IMAGES.values()].filter((address) => address.endsWith(PICTURE_VERSION_QUERY));
    expect(versioned).toHaveLength(290);
    const perGroup: Record<string, number> = {};
    for (const address of versioned) {
      const group = groupOf(address.slice(0, -PICTURE_VERSION_QUERY.length));
      perGroup[group] = (perGroup[group] ?? 0) + 1;
    }
    expect(perGroup).toEqual(VERSIONED_COUNTS);
    const withOtherQuery = [...FLASHCARD_IMAGES.values()].filter(
      (address) => address.includes('?') && !address.endsWith(PICTURE_VERSION_QUERY),
    );
    expect(withOtherQuery).toEqual([]);
  });

  it('has a picture for every outline, and files only star, egg and musical-note in another folder', () => {
    const movedOutlines: string[] = [];
    for (const [slug, address] of FLASHCARD_OUTLINES) {
      const pictureAddress = FLASHCARD_IMAGES.get(slug);
      expect(pictureAddress, slug).toBeDefined();
      expect(address).not.toContain('?');
      if (groupOf(address) !== groupOf(pictureAddress!.replace(/\?.*$/, ''))) movedOutlines.push(slug);
    }
    expect(movedOutlines.sort()).toEqual(['egg', 'musical-note', 'star']);
  });

  it('keeps the outline folders that cover their picture folder whole', () => {
    const picturesByGroup = new Map(pictures);
    const whole = outlines.filter(([group, slugs]) => picturesByGroup.get(group)?.join() === slugs.join());
    expect(whole.map(([group]) => group).sort()).toEqual([
      '_animals-nature', '_extras-shared', '_flags', '_food-drink', '_objects', '_people-body', '_smileys-emotion',
      '_symbols', '_travel-places', 'alphabet', 'clothes', 'colours', 'days-of-the-week', 'numbers', 'school',
    ]);
  });
});

describe('flashcardImageUrl', () => {
  it.each([
    ['zebra', picture('wild-animals', 'zebra')],
    ['carrot', picture('vegetables', 'carrot')],
    ['hot-pepper', picture('vegetables', 'hot-pepper')],
    ['zucchini', picture('vegetables', 'zucchini', true)],
    ['flag-au', picture('country-flags', 'flag-au', true)],
    ['apple', picture('fruits', 'apple')],
    ['apricot', picture('fruits', 'apricot', true)],
    ['baozi', picture('food', 'baozi', true)],
    ['pizza', picture('food', 'pizza')],
    ['star', picture('shapes', 'star')],
    ['egg', picture('_legacy-extras', 'egg')],
    ['musical-note', picture('_legacy-extras', 'musical-note')],
    ['1st-place-medal', picture('_activities', '1st-place-medal')],
    ['pinata', picture('_activities', 'pinata')],
    ['7', picture('numbers', '7')],
    ['10', picture('numbers', '10')],
    ['term-qingming', picture('solar-terms', 'term-qingming', true)],
    ['zodiac-dragon', picture('chinese-zodiac', 'zodiac-dragon', true)],
    ['tractor', picture('_extras-shared', 'tractor')],
    ['tractor-farm', picture('vehicles', 'tractor-farm', true)],
    ['a-is-for-apple', picture('alphabet', 'a-is-for-apple')],
  ])('%s', (slug, expected) => {
    expect(flashcardImageUrl(slug)).toBe(expected);
  });

  it.each(['Zebra', 'ZEBRA', 'zebra ', ' zebra', 'zebra.png', 'wild-animals/zebra', '', 'toString', 'constructor',
    '__proto__', 'hasOwnProperty', 'no-such-picture', '0', '11'])('finds nothing for %j', (slug) => {
    expect(flashcardImageUrl(slug)).toBeUndefined();
  });
});

describe('flashcardOutlineUrl', () => {
  it.each([
    ['star', outline('outside', 'star')],
    ['egg', outline('food', 'egg')],
    ['musical-note', outline('instruments', 'musical-note')],
    ['circle', outline('shapes', 'circle')],
    ['carrot', outline('vegetables', 'carrot')],
    ['cat', outline('farm-animals', 'cat')],
    ['zebra', outline('wild-animals', 'zebra')],
    ['crown', outline('_legacy-extras', 'crown')],
    ['1st-place-medal', outline('_activities', '1st-place-medal')],
    ['10', outline('numbers', '10')],
  ])('%s', (slug, expected) => {
    expect(flashcardOutlineUrl(slug)).toBe(expected);
  });

  it.each([
    // pictures without an outline drawing
    'zucchini', 'pinata', 'alpaca', 'building-blocks', 'toy-train', 'flag-au', 'apricot', 'blue-jay',
    // never a picture slug at all, or not exactly one
    'Star', 'star ', '', 'toString', 'constructor', '__proto__', 'valueOf',
  ])('is null for %j', (slug) => {
    expect(flashcardOutlineUrl(slug)).toBeNull();
  });
});

describe('content host base', () => {
  afterEach(() => {
    vi.unstubAllEnvs();
    vi.resetModules();
  });

  it('puts every address under the configured host without doubling the slash', async () => {
    vi.stubEnv('VITE_CONTENT_BASE', 'https://pictures.example.org/');
    vi.resetModules();
    const catalogue = await import('./pictureCatalogue');
    expect(catalogue.flashcardImageUrl('zucchini')).toBe(
      'https://pictures.example.org/paxolune/flashcard/vegetables/zucchini.png?v=20260607',
    );
    expect(catalogue.flashcardOutlineUrl('star')).toBe(
      'https://pictures.example.org/paxolune/flashcard-outline/outside/star.svg',
    );
    const elsewhere = [...catalogue.FLASHCARD_IMAGES.values(), ...catalogue.FLASHCARD_OUTLINES.values()].filter(
      (address) => !address.startsWith('https://pictures.example.org/paxolune/flashcard'),
    );
    expect(elsewhere).toEqual([]);
  });
});
