import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { onFirstUse } from '../../../kit/onFirstUse';
import { effectiveSeed, seededRandom, shuffleList } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import { builtInPictureLists, catalogueTopics, colorCards, flashcardThemeRows, letterCards, numberCards, shapeCards, type PictureEntry } from './flashcardTables';

// The flashcard decks and the choice of cards, as plain values.

export type Rgb = readonly [number, number, number];
export type CardVisual =
  | { kind: 'cdn'; url: string | null }
  | { kind: 'count'; emoji: string; n: number }
  | { kind: 'shape'; shape: string; rgb: Rgb }
  | { kind: 'color'; rgb: Rgb };

export interface FlashCard {
  primary: string;
  word: string;
  pinyin: string;
  english: string;
  visual: CardVisual;
}

export const FLASHCARD_LAYOUTS = [
  { perPage: 4, label: '4 卡/页', hint: '大卡 · 3-4 岁' },
  { perPage: 6, label: '6 卡/页', hint: '中卡 · 4-6 岁' },
  { perPage: 8, label: '8 卡/页', hint: '小卡 · 6-8 岁' },
] as const;

/** Decks shown in their own order (the alphabet, the numbers, the solar terms, the zodiac). */
export const orderedFlashcardThemes: readonly string[] = ['letter', 'number', 'solar-terms', 'chinese-zodiac'];

export const flashcardThemeKeys: readonly string[] = flashcardThemeRows.map((row) => row.key);

export const flashcardThemeLabels: Readonly<Record<string, { zh: string; en: string }>> = Object.fromEntries(
  flashcardThemeRows.map((row) => [row.key, { zh: row.zh, en: row.en }]),
);

export const flashcardThemes: Readonly<Record<string, PageTheme>> = Object.fromEntries(
  flashcardThemeRows.map((row) => [row.key, { title: row.zh, start: row.start, end: row.end, startBg: row.startBg, endBg: row.endBg, ambient: row.ambient }]),
);

/**
 * A picture card. Every picture comes by its catalogue address (with the catalogue's version
 * query), so a picture another deck or sheet already fetched is not fetched again under a second
 * address; the few topic files kept outside their folder use the catalogue picture of the same name.
 */
function pictureCard([slug, word, pinyin, english]: PictureEntry): FlashCard {
  return { primary: '', word, pinyin, english, visual: { kind: 'cdn', url: flashcardImageUrl(slug) ?? null } };
}

function buildList(key: string): FlashCard[] {
  switch (key) {
    case 'letter':
      return letterCards.map(([primary, word, pinyin, english, slug]) => ({ primary, word, pinyin, english, visual: { kind: 'cdn', url: flashcardImageUrl(slug) ?? null } }));
    case 'number':
      return numberCards.map(([primary, word, pinyin, english, emoji]) => ({ primary, word, pinyin, english, visual: { kind: 'count', emoji, n: Number(primary) } }));
    case 'shape':
      return shapeCards.map(([word, pinyin, english, shape, rgb]) => ({ primary: '', word, pinyin, english, visual: { kind: 'shape', shape, rgb } }));
    case 'color':
      return colorCards.map(([word, pinyin, english, rgb]) => ({ primary: '', word, pinyin, english, visual: { kind: 'color', rgb } }));
    default:
      return [...(catalogueTopics[key]?.items ?? []), ...(builtInPictureLists[key] ?? [])].map(pictureCard);
  }
}

/** Every deck by theme; a deck's cards are made the first time it is read. */
function buildLists(): Record<string, readonly FlashCard[]> {
  const lists: Record<string, readonly FlashCard[]> = {};
  for (const key of new Set(['letter', 'number', 'shape', 'color', ...flashcardThemeKeys])) {
    Object.defineProperty(lists, key, { get: onFirstUse(() => buildList(key)), enumerable: true });
  }
  return lists;
}

export const flashcardLists: Readonly<Record<string, readonly FlashCard[]>> = buildLists();

export function flashcardList(theme: string): readonly FlashCard[] {
  return flashcardLists[theme] ?? flashcardLists.letter;
}

/** The k cards of the document: ordered decks from the top, the others shuffled once by the plain seed. */
export function pickFlashcards(theme: string, count: number, seed: number): FlashCard[] {
  const list = flashcardList(theme);
  const k = Math.max(1, Math.min(count, list.length));
  const deck = orderedFlashcardThemes.includes(theme) ? list.slice() : shuffleList(list, seededRandom(effectiveSeed(seed)));
  return deck.slice(0, k);
}

export function flashcardPageCount(theme: string, count: number, perPage: number): number {
  return Math.max(1, Math.ceil(Math.min(count, flashcardList(theme).length) / perPage));
}
