import { PDFDocument, StandardFonts } from 'pdf-lib';
import { describe, expect, it } from 'vitest';
import { drawableText } from './fonts';
import { pageCountText } from './panel/PageCountLabel';
import { getPersonalization, personalizationText } from './personalization';
import { textWidth } from './sheetText';
import { themeAccentColor, themePageBackground, type PageTheme } from './theme';

const theme = (startBg: [number, number, number]): PageTheme => ({
  title: 't',
  start: 'sun',
  end: 'moon',
  startBg,
  endBg: [0, 0, 0],
  ambient: ['star', 'sparkles'],
});

describe('theme colours', () => {
  it('lifts the page 35 % toward white and darkens accents, never below 0', () => {
    expect(themePageBackground(theme([255, 200, 100]))).toEqual([255, 219, 154]);
    const [r, g, b] = themeAccentColor(theme([255, 200, 100]));
    expect(r).toBeCloseTo(0.75);
    expect(g).toBeCloseTo(0.5343, 3);
    expect(b).toBeCloseTo(0.1422, 3);
    expect(themeAccentColor(theme([40, 200, 100]), 0.25)[0]).toBe(0);
  });
});

describe('personal stamp', () => {
  const child = { name: '小明', date: '2026-12-17' };

  it.each([
    ['no options', undefined, null],
    ['switched off', { personalization: child, showPersonalization: false }, null],
    ['no record', { showPersonalization: true }, null],
    ['empty name and date', { personalization: { name: ' ', date: '' } }, null],
    ['a child', { personalization: child }, child],
  ])('is drawn or not: %s', (_label, options, expected) => {
    expect(getPersonalization(options)).toEqual(expected);
  });

  it.each([
    [{ name: ' 小明 ', date: '2026-12-17' }, true, '小明 · 2026-12-17'],
    [{ name: '', date: '2026-12-17' }, true, '2026-12-17'],
    [{ name: '小明', date: '2026-12-17' }, false, 'Kid · 2026-12-17'],
    [{ name: ' Amy 小明 Lee ', date: '2026-12-17' }, false, 'Amy  Lee · 2026-12-17'],
    [{ name: '', date: '2026-12-17' }, false, 'Kid · 2026-12-17'],
    [{ name: 'Amy', date: '' }, false, 'Amy'],
  ])('reads %j with CJK %s as %j', (record, cjk, text) => {
    expect(personalizationText(record, cjk)).toBe(text);
  });
});

describe('text for the Latin fonts', () => {
  it('keeps what WinAnsi can encode, gives stand-ins for arrows, and drops the rest', async () => {
    const doc = await PDFDocument.create();
    const helvetica = await doc.embedFont(StandardFonts.Helvetica);
    expect(drawableText('Finished → 完成 ⭐ ā é — “ok”', helvetica)).toBe('Finished ->   a é — “ok”');
    // Every result is drawable: measuring would throw otherwise.
    expect(() => helvetica.widthOfTextAtSize(drawableText('认 真 算 一 算 ⭐ →①ǎ', helvetica), 11)).not.toThrow();
  });

  it('counts a star as a shape of the text size', async () => {
    const doc = await PDFDocument.create();
    const helvetica = await doc.embedFont(StandardFonts.Helvetica);
    const style = { font: helvetica, size: 10 };
    expect(textWidth('a ⭐', style)).toBeCloseTo(helvetica.widthOfTextAtSize('a ', 10) + 10);
  });
});

describe('page-count label', () => {
  it.each([
    [{ pages: 3 }, '共 3 页'],
    [{ pages: 3, perPage: 1, unit: '题' }, '共 3 页（每页 1 个题）'],
    [{ pages: 3, perPage: 6, unit: '卡', total: 15 }, '共 3 页 · 15 卡（每页 6）'],
    [{ pages: 3, perPage: 6, unit: '卡', total: 18 }, '共 3 页 × 6 卡 / 页 = 18 卡'],
    [{ pages: 3, perPage: 6, unit: '卡' }, '共 3 页 × 6 卡 / 页 = 18 卡'],
    [{ pages: 5, perPage: 20, unit: '题' }, '共 5 页 × 20 题 / 页 = 100 题'],
    [{ pages: -2 }, '共 0 页'],
    [{ pages: 2.9 }, '共 2 页'],
  ])('reads %j as %s', (props, text) => {
    expect(pageCountText(props)).toBe(text);
  });
});
