import { describe, expect, it } from 'vitest';
import { FLASHCARD_IMAGES, flashcardImageUrl, PICTURE_VERSION_QUERY } from '../../../catalogue/pictureCatalogue';
import { flashcardLists, flashcardPageCount, flashcardThemeKeys, pickFlashcards } from './flashcardDeck';
import { readFlashcardParams } from './flashcardParams';
import { flashcardPageCountOf } from './flashcardParams';
import { cardGrid, withoutToneMarks } from './flashcardPdf';

describe('flashcard decks', () => {
  it('holds the 31 themes with their list lengths', () => {
    expect(flashcardThemeKeys).toHaveLength(31);
    const lengths = Object.fromEntries(flashcardThemeKeys.map((key) => [key, flashcardLists[key].length]));
    expect(lengths).toMatchObject({ letter: 26, number: 21, shape: 12, color: 12, animal: 30, fruits: 28, vegetables: 26, 'wild-animals': 28, 'under-the-sea': 24, insects: 20, 'days-of-the-week': 7, 'country-flags': 25 });
  });

  it('keeps ordered decks in order and shuffles the others by the plain seed', () => {
    expect(pickFlashcards('letter', 12, 999).map((c) => c.primary).join('')).toBe('ABCDEFGHIJKL');
    expect(pickFlashcards('number', 3, 5).map((c) => c.primary)).toEqual(['0', '1', '2']);
    expect(pickFlashcards('animal', 6, 1).map((c) => c.word)).toEqual(['青蛙', '牛', '小鸡', '老鼠', '狐狸', '章鱼']);
    expect(pickFlashcards('animal', 6, 0)).toEqual(pickFlashcards('animal', 6, 1));
    expect(pickFlashcards('animal', 6, 2)).not.toEqual(pickFlashcards('animal', 6, 1));
    expect(pickFlashcards('animal', 0, 1)).toHaveLength(1);
  });

  it('draws every picture from its catalogue address, with the version query where the catalogue has one', () => {
    const catalogueAddresses = new Set(FLASHCARD_IMAGES.values());
    for (const key of flashcardThemeKeys) {
      for (const card of flashcardLists[key]) {
        if (card.visual.kind === 'cdn') expect(catalogueAddresses.has(card.visual.url!), `${key} ${card.word}`).toBe(true);
        if (card.visual.kind === 'count') expect(flashcardImageUrl(card.visual.emoji)).toBeDefined();
      }
    }
    // The topic files that lie outside their folder show the catalogue picture of the card's word.
    const url = (key: string, word: string) => (flashcardLists[key].find((c) => c.word === word)!.visual as { url: string }).url;
    expect(url('clothes', '背包')).toBe(flashcardImageUrl('backpack'));
    expect(url('food', '鸡蛋')).toBe(flashcardImageUrl('egg'));
    expect(url('instruments', '音符')).toBe(flashcardImageUrl('musical-note'));
    expect(url('outside', '星星')).toBe(flashcardImageUrl('star'));
    expect([...catalogueAddresses].some((address) => address.endsWith(PICTURE_VERSION_QUERY))).toBe(true);
  });

  it.each([
    [{ theme: 'letter', count: 12, perPage: 6 }, 2],
    [{ theme: 'days-of-the-week', count: 12, perPage: 4 }, 2],
    [{ theme: 'letter', count: 0 }, 1],
    [{ theme: 'letter', count: 1e9, perPage: 0 }, 7],
    [{ theme: 'no-such-theme', perPage: 'x' }, 2],
    [{ perPage: 5, count: 26 }, 7],
  ])('counts pages of %j as %i', (params, pages) => {
    expect(flashcardPageCountOf(params)).toBe(pages);
  });

  it('lays cards out two across, row by row from the top', () => {
    expect(readFlashcardParams({ perPage: 7 }).perPage).toBe(6);
    const six = cardGrid(6);
    expect(six[0]).toMatchObject({ x: 60, w: 231.5, h: 176 });
    expect(six[1].x).toBeCloseTo(303.5);
    expect(six[0].y + six[0].h).toBeCloseTo(672);
    expect(six[5].y).toBeCloseTo(120);
    expect(cardGrid(4)[0].h).toBe(270);
    expect(cardGrid(8)[0].h).toBe(129);
    expect(flashcardPageCount('days-of-the-week', 7, 4)).toBe(2);
  });

  it('prints pinyin without any tone mark for the Latin fonts, ü kept', () => {
    expect(['hú li', 'qīng wā', 'lǜ sè', 'nǚ', 'T xù'].map(withoutToneMarks)).toEqual(['hu li', 'qing wa', 'lü se', 'nü', 'T xu']);
  });
});
