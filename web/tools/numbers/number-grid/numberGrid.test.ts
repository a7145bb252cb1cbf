import { describe, expect, it } from 'vitest';
import { countTopicKeys, countTopics } from '../../../catalogue/countPools';
import { numberGridGenerator } from '.';
import { numberGridLayout } from './grid';
import { legendSlots } from './gridPdf';

const params = (over: Record<string, unknown> = {}) => ({ ...numberGridGenerator.defaultParams, ...over });
const pictureNumbers = (over: Record<string, unknown>, page = 0) => numberGridLayout(params(over), page).indexItems.map((item) => item.number);

describe('number grid', () => {
  it('places the known pictures on the default first page, topic space then food', () => {
    const first = numberGridLayout(params(), 0);
    expect(first.theme).toBe(countTopics.space);
    expect(pictureNumbers({})).toEqual([1, 7, 10, 15, 17, 20, 22, 23]);
    expect(first.cells.map((cell) => cell.number)).toEqual(Array.from({ length: 25 }, (_, i) => i + 1));
    expect(numberGridLayout(params(), 1).theme).toBe(countTopics.food);
  });

  it('numbers the cells from the chosen start and lists the legend in number order', () => {
    const page = numberGridLayout(params({ numberStart: 76, iconCount: 10 }), 0);
    expect(page.cells[0].number).toBe(76);
    expect(page.cells[24].number).toBe(100);
    const numbers = page.indexItems.map((item) => item.number);
    expect(numbers).toEqual([...numbers].sort((a, b) => a - b));
    expect(numbers).toHaveLength(10);
    for (const item of page.indexItems) expect(page.cells[item.number - 76].slug).toBe(item.slug);
  });

  it('counts pages by the topic pool: ten for the random mix, two for 13 pictures of eight', () => {
    const pages = (over: Record<string, unknown>) => numberGridGenerator.getPageCount(params(over) as never);
    expect(pages({ count: 50 })).toBe(10);
    expect(pages({ count: 10, topic: 'hand-gestures' })).toBe(2);
    expect(countTopics['hand-gestures'].pool).toHaveLength(13);
    expect(pages({ count: 0, iconCount: 0, numberStart: 3, topic: '??' })).toBe(1);
  });

  it('lays out the legend as rows of five, a short last row centred', () => {
    const ten = legendSlots(10);
    expect(ten.filter((slot) => slot.row === 0)).toHaveLength(5);
    expect(ten.filter((slot) => slot.row === 1)).toHaveLength(5);
    const six = legendSlots(6);
    expect(six[5].row).toBe(1);
    expect(six[5].x + six[5].width / 2).toBeCloseTo(102.5 + 195, 10);
    expect(six[0].x).toBe(102.5);
  });

  it('never shows one picture in two cells of a page', () => {
    for (const topic of ['random', ...countTopicKeys]) {
      for (const iconCount of [6, 8, 10]) {
        for (let seed = 1; seed <= 12; seed++) {
          const over = { topic, iconCount, seed, count: 100 };
          const pages = numberGridGenerator.getPageCount(params(over) as never);
          for (let p = 0; p < pages; p++) {
            const slugs = numberGridLayout(params(over), p).cells.flatMap((cell) => (cell.slug ? [cell.slug] : []));
            expect(slugs, `${topic} ${iconCount} seed ${seed} page ${p}`).toHaveLength(iconCount);
            expect(new Set(slugs).size, `${topic} ${iconCount} seed ${seed} page ${p}`).toBe(iconCount);
          }
        }
      }
    }
  });
});
