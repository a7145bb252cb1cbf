import { describe, expect, it } from 'vitest';
import { pictureWordsGenerator } from '.';
import { vocabCategoryThemes } from '../vocabulary/vocabulary';
import { cardSlots, countWordEntries, pickWordCards } from './cards';
import { CARD_AREA, cardRangeLabel } from './pictureWordsPdf';

const params = (over: Record<string, unknown> = {}) => ({ ...pictureWordsGenerator.defaultParams, ...over });
const texts = (over: Record<string, unknown> = {}) => pickWordCards(params(over)).map((card) => card.word ?? card.char);

describe('picture-word cards', () => {
  it('picks the known default cards, and each page takes its first card\'s category theme', () => {
    const cards = pickWordCards(params());
    expect(cards.map((card) => card.word ?? card.char)).toEqual(['车', '风筝', '气球', '林', '萤火虫', '铅笔', '橘', '奏']);
    expect(vocabCategoryThemes[cards[0].category].title).toBe('物品认字');
    expect(vocabCategoryThemes[cards[4].category].title).toBe('昆虫');
    expect(pictureWordsGenerator.getPageCount(params() as never)).toBe(2);
  });

  it('counts filters without fallback, and repeats the shuffled list when asked for more', () => {
    expect(countWordEntries('animals', 'easy')).toBe(9);
    expect(countWordEntries('all', 'all')).toBe(605);
    expect(countWordEntries('fruits', 'all')).toBe(31);
    const twenty = texts({ category: 'animals', level: 'easy', count: 20 });
    expect(new Set(twenty.slice(0, 9)).size).toBe(9);
    expect(twenty.slice(9, 18)).toEqual(twenty.slice(0, 9));
  });

  it('falls back to the category, then to the whole dictionary, when a filter matches nothing', () => {
    // The numbers are characters of level 1 or 3: "medium" matches none of them.
    expect(countWordEntries('numbers', 'medium')).toBe(0);
    const cards = pickWordCards(params({ category: 'numbers', level: 'medium', count: 16 }));
    expect(cards.every((card) => card.category === 'numbers')).toBe(true);
    expect(new Set(cards).size).toBe(16);
  });

  it('gives three pages for ten cards of four, labelled by card range', () => {
    expect(pictureWordsGenerator.getPageCount(params({ count: 10 }) as never)).toBe(3);
    expect(cardRangeLabel(9, 10, 10)).toBe('第 9-10 / 10 卡');
    expect(cardRangeLabel(3, 3, 8)).toBe('第 3 / 8 卡');
  });

  it('cuts the card area into one, four or nine slots with 12-point gaps, row by row', () => {
    expect(cardSlots(1, CARD_AREA)).toEqual([CARD_AREA]);
    const four = cardSlots(4, CARD_AREA);
    expect(four.map((slot) => [slot.x, slot.y])).toEqual([[50, 404.5], [303.5, 404.5], [50, 130], [303.5, 130]]);
    expect(four[0].width).toBe(241.5);
    const nine = cardSlots(9, CARD_AREA);
    expect(nine).toHaveLength(9);
    expect(nine[8].x + nine[8].width).toBeCloseTo(545, 10);
    expect(nine[0].y + nine[0].height).toBeCloseTo(667, 10);
  });

  it.each([
    [{ perPage: 0 }, 2],
    [{ perPage: 5, count: 9 }, 3],
    [{ count: 1e9, perPage: 1 }, 605],
    [{ count: 'many', category: 'nope', level: 42 }, 2],
  ])('brings saved parameters %j into range', (over, pages) => {
    expect(pictureWordsGenerator.getPageCount(params(over) as never)).toBe(pages);
  });
});
