import { pinyinBoxRow, WORD_BOX_GAP } from './pinyinPdf';
import { describe, expect, it } from 'vitest';
import { pinyinGenerator } from '.';
import { addToneMark, pickPictureWords, pickToneSyllables, splitSyllable, syllablesOfWord, traceSyllables, withoutToneMarks } from './syllables';

describe('pinyin syllables', () => {
  it.each([
    ['ma', 3, 'mǎ'],
    ['zhi', 3, 'zhǐ'],
    ['nü', 3, 'nǚ'],
    ['yue', 3, 'yuě'],
    ['liu', 3, 'liǔ'],
    ['gui', 3, 'guǐ'],
    ['hao', 4, 'hào'],
    ['lüe', 4, 'lüè'],
    ['te', 1, 'tē'],
    ['m', 2, 'm'],
  ])('marks %s with tone %i as %s', (syllable, tone, marked) => {
    expect(addToneMark(syllable, tone)).toBe(marked);
  });

  it('drops every tone mark but keeps ü for the standard fonts', () => {
    expect(withoutToneMarks('lǜ cǎo tē té tě tè nǚ')).toBe('lü cao te te te te nü');
  });

  it.each([
    ['zhuang', 'zh', 'uang'],
    ['xiǎo', 'x', 'iǎo'],
    ['chǒu', 'ch', 'ǒu'],
    ['yú', 'y', 'ú'],
    ['ài', '', 'ài'],
    ['', '', ''],
  ])('splits %s into %s + %s', (syllable, initial, final) => {
    expect(splitSyllable(syllable)).toEqual({ initial, final });
  });

  it('runs trace rows on through the set from page to page', () => {
    const pages = [0, 1, 2, 3].map((p) => traceSyllables('initials', p, 6).join(' '));
    expect(pages).toEqual(['b p m f d t', 'n l g k h j', 'q x zh ch sh r', 'z c s y w b']);
    expect(traceSyllables('finals_simple', 5, 6)).toEqual(['a', 'o', 'e', 'i', 'u', 'ü']);
  });

  it('draws the known tone rows and picture words for seed 1', () => {
    expect(pickToneSyllables(0, 1, 5)).toEqual(['te', 'gu', 'de', 'zha', 'tu']);
    expect(pickToneSyllables(1, 1, 5)).toEqual(['zhu', 'zu', 'ti', 'bi', 'du']);
    expect([1, 2, 3, 4].map((tone) => addToneMark('te', tone))).toEqual(['tē', 'té', 'tě', 'tè']);
    const words = pickPictureWords('all', 0, 1, 16).map((entry) => entry.word);
    expect(words.slice(0, 4)).toEqual(['小丑鱼', '菠菜', '玫瑰', '火龙果']);
    expect(words[15]).toBe('枇杷');
    const clownfish = syllablesOfWord(pickPictureWords('all', 0, 1, 1)[0]);
    expect(clownfish.syllables.map((s) => splitSyllable(s).initial)).toEqual(['x', 'ch', 'y']);
  });

  it('repeats a short category from its start and gives nothing for a category without words', () => {
    const actions = pickPictureWords('actions', 0, 3, 12);
    expect(new Set(actions.slice(0, 9)).size).toBe(9);
    expect(actions.slice(9)).toEqual(actions.slice(0, 3));
    expect(pickPictureWords('body', 0, 1, 12)).toEqual([]);
  });
});

describe('pinyin page count', () => {
  it.each([
    [{}, 1],
    [{ set: 'initials', pages: 4 }, 4],
    [{ set: 'finals_simple', pages: 20 }, 6],
    [{ set: 'no-such-set', pages: 20 }, 6],
    [{ type: 'tone', pages: 7 }, 7],
    [{ type: 'picture', pages: 0 }, 1],
    [{ type: 'picture', pages: 1e9 }, 20],
    [{ type: 'mystery', pages: 'x', set: null }, 1],
  ])('counts %j as %i pages', (params, pages) => {
    expect(pinyinGenerator.getPageCount({ ...pinyinGenerator.defaultParams, ...params } as never)).toBe(pages);
  });
});

describe('pinyin parameters', () => {
  it.each([
    [0, 16],
    [12, 12],
    [13, 16],
    ['x', 16],
  ])('reads %j pictures per page as %i', async (picturePerPage, expected) => {
    const { readPinyinParams } = await import('./pinyinParams');
    expect(readPinyinParams({ picturePerPage }).picturePerPage).toBe(expected);
  });
});

describe('picture words: the boxes of one word and of the next', () => {
  it.each([3, 4])('keep words apart at %d a row: the gap between two words is six times the gap inside one', (columns) => {
    const cellWidth = (567 - 28) / columns;
    for (const n of [1, 2, 3, 4]) {
      for (const boxHeight of [20, 30]) {
        const left = pinyinBoxRow(28, cellWidth, n, boxHeight);
        const right = pinyinBoxRow(28 + cellWidth, cellWidth, n, boxHeight);
        const between = right.xs[0] - (left.xs[n - 1] + left.width);
        expect(between).toBeGreaterThanOrEqual(6 * WORD_BOX_GAP);
        expect(left.width).toBeGreaterThan(20);
      }
    }
  });
});
