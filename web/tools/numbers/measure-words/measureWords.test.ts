import { describe, expect, it } from 'vitest';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { measureWordsGenerator } from '.';
import { groupEntries, measureCardSlots, measureThemeOfPage, pickMeasureCards } from './measureCards';
import { MEASURE_AREA, cardPhrase, measureAnswerFlag } from './measurePdf';
import { measureThemes, measureWordGroups, measureWordTable } from './measureTables';

const params = (over: Record<string, unknown> = {}) => ({ ...measureWordsGenerator.defaultParams, ...over });

describe('the measure-word table', () => {
  it('holds 254 nouns in 35 groups, each with its own measure word and a catalogue picture', () => {
    expect(measureWordGroups).toHaveLength(35);
    expect(measureWordTable).toHaveLength(254);
    const sizes = Object.fromEntries(measureWordGroups.map((group) => [group, groupEntries(group).length]));
    // The cards draw a group without its nouns kept out of them.
    expect(sizes).toMatchObject({ 朵: 9, 对: 3, 头: 12, 只: 23, 条: 11, 段: 4, 粒: 4, 盏: 3 });
    for (const entry of measureWordTable) {
      expect(entry.group).toBe(entry.primary);
      expect([...entry.primary]).toHaveLength(1);
      expect([...entry.word].length, entry.word).toBeGreaterThanOrEqual(1);
      expect([...entry.word].length, entry.word).toBeLessThanOrEqual(4);
      expect(flashcardImageUrl(entry.slug), `${entry.word} ${entry.slug}`).toBeDefined();
    }
    for (const theme of measureThemes) for (const slug of [theme.start, theme.end, ...theme.ambient]) expect(flashcardImageUrl(slug), slug).toBeDefined();
  });

  it('keeps the pictures of the telling rows', () => {
    const slugOf = (word: string) => measureWordTable.find((entry) => entry.word === word)?.slug;
    expect(
      ['云', '薰衣草', '药片', '班卓琴', '床', '雨伞', '扑克牌', '卡拉OK', '油画', '调色盘', '彩虹'].map((word) => slugOf(word)),
    ).toEqual(['cloud', 'herb', 'pill', 'banjo', 'bed', 'umbrella', 'joker', 'microphone', 'artist-palette', 'artist-palette', 'rainbow']);
  });

  it('pairs every drawn noun with its standard measure word and a picture of it', () => {
    const pairOf = (word: string) => measureWordTable.find((entry) => entry.word === word);
    expect([pairOf('饮料')?.primary, pairOf('饮料')?.slug]).toEqual(['杯', 'cup-with-straw']);
    expect([pairOf('奶')?.primary, pairOf('奶')?.slug]).toEqual(['瓶', 'baby-bottle']);
    expect(pairOf('吸管杯')).toBeUndefined();
    expect(pairOf('奶瓶')).toBeUndefined();
    const kept = ['花束', '米粒', '卡拉OK', '彩虹', '韭菜', '火炬', '台灯', '松枝', '啤酒', '蜂蜜', '珍珠'];
    for (let seed = 1; seed <= 200; seed++) {
      const words = pickMeasureCards(params({ seed, count: 60 })).map((card) => card.word);
      for (const word of kept) expect(words, `seed ${seed}`).not.toContain(word);
    }
  });

  it('starts the hospital page with a hospital', () => {
    const hospital = measureThemes.find((theme) => theme.title === '医院')!;
    expect(hospital.start).toBe('hospital');
    expect(measureThemes).toHaveLength(32);
  });
});

describe('measure-word cards', () => {
  it('picks the known default cards and page themes', () => {
    const words = pickMeasureCards(params()).map((card) => card.word);
    expect(words).toEqual(['青蛙', '自行车', '桥', '甜甜圈', '郁金香', '小号', '抽纸', '大象', '油画', '毛毛虫', '鱼', '蜡烛']);
    expect(measureThemeOfPage(1, 0)).toBe(measureThemes[5]);
    expect(measureThemeOfPage(1, 1)).toBe(measureThemes[10]);
    expect(measureWordsGenerator.getPageCount(params() as never)).toBe(2);
  });

  it('writes the phrase with a blank, or with the measure word on the answer version', () => {
    const fork = measureWordTable.find((entry) => entry.word === '叉子')!;
    expect(cardPhrase(fork, true).join('')).toBe('一（把）叉子');
    expect(cardPhrase(fork, false).join('')).toBe('一（\u3000\u3000\u3000）叉子');
  });

  it('takes the answer flag from the options first', () => {
    expect(measureAnswerFlag({ withAnswer: false }, { withAnswer: true })).toBe(true);
    expect(measureAnswerFlag({ withAnswer: true }, { withAnswer: false })).toBe(false);
    expect(measureAnswerFlag({ withAnswer: true }, {})).toBe(true);
  });

  it('repeats a small group from its start', () => {
    const pairs = pickMeasureCards(params({ group: '对', count: 7 })).map((card) => card.word);
    expect(new Set(pairs.slice(0, 3)).size).toBe(3);
    expect(pairs.slice(3, 6)).toEqual(pairs.slice(0, 3));
  });

  it('cuts the card area by layout with 14-point gaps', () => {
    const twelve = measureCardSlots(12, MEASURE_AREA);
    expect(twelve).toHaveLength(12);
    expect(twelve[0].width).toBeCloseTo((495 - 28) / 3, 10);
    expect(twelve[0].height).toBe(123.75);
    expect(measureCardSlots(6, MEASURE_AREA)[0].width).toBe(240.5);
    expect(measureCardSlots(8, MEASURE_AREA)).toHaveLength(8);
  });

  it.each([
    [{ perPage: 0 }, 2],
    [{ perPage: 7, count: 13 }, 3],
    [{ count: 1e9, perPage: 12 }, 22],
    [{ group: '乘', count: Number.NaN }, 2],
  ])('brings saved parameters %j into range', (over, pages) => {
    expect(measureWordsGenerator.getPageCount(params(over) as never)).toBe(pages);
  });
});
