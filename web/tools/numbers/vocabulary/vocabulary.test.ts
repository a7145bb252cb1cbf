import { describe, expect, it } from 'vitest';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { hanziDictionary, vocabCategoryLabels, vocabCategoryOrder, vocabCategoryThemes, wordEntries } from './vocabulary';
import { vocabularyLists } from './vocabularyRows';

const TONE_MARKED = /^[a-zāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü]+$/;
const MARKS = /[āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜ]/g;

describe('the picture-word dictionary', () => {
  it('holds its 31 lists in order: 605 entries, 344 of them words, from 猫 to 芋头', () => {
    expect(vocabularyLists).toHaveLength(31);
    expect(vocabularyLists.filter((list) => list.kind === 'characters')).toHaveLength(13);
    expect(hanziDictionary).toHaveLength(605);
    expect(wordEntries).toHaveLength(344);
    expect(hanziDictionary[0]).toMatchObject({ char: '猫', pinyin: 'māo', emoji: 'cat-face', level: 1, hint: '喵～', category: 'animals' });
    expect(hanziDictionary.at(-1)).toMatchObject({ char: '芋', word: '芋头', pinyin: 'yù tou', emoji: 'taro', level: 3 });
    expect(wordEntries[0]).toMatchObject({ word: '苹果', pinyin: 'píng guǒ', emoji: 'apple', level: 1, hint: '红苹果' });
  });

  it('keeps the level totals of the card panel', () => {
    const count = (entries: readonly (typeof hanziDictionary)[number][], level: number) => entries.filter((e) => e.level === level).length;
    const chars = hanziDictionary.filter((entry) => entry.word === undefined);
    expect([1, 2, 3].map((level) => count(chars, level))).toEqual([78, 37, 146]);
    expect([1, 2, 3].map((level) => count(wordEntries, level))).toEqual([39, 116, 189]);
    expect(hanziDictionary.filter((e) => e.category === 'animals' && e.level === 1)).toHaveLength(9);
  });

  it('counts characters and words per category as the panels list them', () => {
    const expected: Record<string, [number, number]> = {
      animals: [39, 33], food: [33, 13], nature: [29, 15], body: [16, 0], family: [11, 0], objects: [33, 16],
      numbers: [16, 0], colors: [12, 0], weather: [16, 0], school: [14, 0], instruments: [12, 18], actions: [12, 9],
      festival: [18, 0], fruits: [0, 31], vegetables: [0, 32], 'fast-food': [0, 16], rooms: [0, 20], 'daily-life': [0, 20],
      ocean: [0, 30], vehicles: [0, 14], sports: [0, 25], insects: [0, 22], jobs: [0, 15], clothes: [0, 15],
    };
    expect(vocabCategoryOrder).toEqual(Object.keys(expected));
    for (const [key, [chars, words]] of Object.entries(expected)) {
      const of = hanziDictionary.filter((entry) => entry.category === key);
      expect([of.filter((e) => !e.word).length, of.filter((e) => e.word).length], key).toEqual([chars, words]);
      expect(vocabCategoryLabels[key], key).toBeTruthy();
      expect(vocabCategoryThemes[key].title, key).toBeTruthy();
    }
  });

  it('names the instruments by their whole words, as the picture names spell them', () => {
    const words = (picture: string) => wordEntries.filter((e) => e.emoji === picture).map((e) => `${e.word} ${e.pinyin}`);
    expect(words('ukulele')).toEqual(['尤克里里 yóu kè lǐ lǐ']);
    expect(words('banjo')).toEqual(['班卓琴 bān zhuó qín']);
  });

  it('gives every entry one tone-marked syllable per character, a catalogue picture, a level and a short hint', () => {
    for (const entry of hanziDictionary) {
      const text = entry.word ?? entry.char;
      const syllables = entry.pinyin.split(' ');
      const where = `${text} ${entry.pinyin}`;
      expect(syllables, where).toHaveLength([...text].length);
      expect(text, where).toMatch(/^[\u4e00-\u9fff]+$/);
      for (const syllable of syllables) {
        expect(syllable, where).toMatch(TONE_MARKED);
        // At most one mark per syllable; an unmarked syllable is a neutral one inside a word.
        const marks = syllable.match(MARKS)?.length ?? 0;
        expect(marks, where).toBeLessThanOrEqual(1);
        if (marks === 0) expect(entry.word !== undefined && syllable !== syllables[0], `${where}: only a later syllable of a word may be neutral`).toBe(true);
      }
      expect(flashcardImageUrl(entry.emoji), `${where} ${entry.emoji}`).toBeDefined();
      expect([1, 2, 3]).toContain(entry.level);
      expect([...entry.hint].length, where).toBeGreaterThanOrEqual(1);
      expect([...entry.hint].length, where).toBeLessThanOrEqual(4);
    }
    for (const theme of Object.values(vocabCategoryThemes)) {
      for (const slug of [theme.start, theme.end, ...theme.ambient]) expect(flashcardImageUrl(slug), slug).toBeDefined();
    }
  });

  it.each([
    ['长颈鹿', 'cháng jǐng lù'],
    ['长号', 'cháng hào'],
    ['飞行员', 'fēi xíng yuán'],
    ['睡觉', 'shuì jiào'],
    ['弹琴', 'tán qín'],
    ['炸鸡', 'zhá jī'],
    ['知了', 'zhī liǎo'],
    ['曲棍球', 'qū gùn qiú'],
    ['可乐', 'kě lè'],
    ['番茄', 'fān qié'],
    ['小丑鱼', 'xiǎo chǒu yú'],
  ])('reads the polyphonic %s as %s', (word, pinyin) => {
    for (const entry of hanziDictionary.filter((e) => e.word === word)) expect(entry.pinyin).toBe(pinyin);
  });
});
