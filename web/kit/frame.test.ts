import { PDFDocument, rgb, StandardFonts, type PDFPage } from 'pdf-lib';
import { describe, expect, it } from 'vitest';
import { drawableText, embedSheetFonts } from './fonts';
import { drawPageFrame, STANDARD_FRAME } from './frame';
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

describe('page frame', () => {
  /** The page's drawing operators as text, in the order they paint. */
  const paintOrder = (page: PDFPage) =>
    (page as unknown as { contentStream: { operators: { toString(): string }[] } }).contentStream.operators.map(String);
  const hex = (text: string) => `<${Buffer.from(text, 'latin1').toString('hex').toUpperCase()}> Tj`;

  it('paints title row, sub-header, the content, then the footer', async () => {
    const doc = await PDFDocument.create();
    const fonts = await embedSheetFonts(doc, null);
    const frame = {
      theme: theme([255, 200, 100]),
      decorate: true,
      title: 'Title',
      description: 'About',
      pageLabel: 'Page 1 / 2',
      instruction: 'Do it',
      pictures: { start: null, end: null, ambient: [null, null] as const },
    };
    const page = drawPageFrame(doc, fonts, STANDARD_FRAME, frame, (p) =>
      p.drawRectangle({ x: 100, y: 300, width: 10, height: 10, color: rgb(0.125, 0.5, 0.75) }),
    );
    const ops = paintOrder(page);
    const at = (line: string) => ops.indexOf(line);
    const content = ops.findIndex((line) => line === '0.125 0.5 0.75 rg');
    expect(content).toBeGreaterThan(-1);
    expect([at(hex('Title')), at(hex('About')), at(hex('Page 1 / 2'))].every((i) => i > -1 && i < content)).toBe(true);
    expect([at(hex('Do it')), at(hex('Paxolune'))].every((i) => i > content)).toBe(true);
  });
});

describe('personal stamp', () => {
  const child = { name: '小明', date: '2026-12-17' };

  it.each([
    ['no options', undefined, null],
    ['switched off', { personalization: child, showPersonalization: false }, null],
    ['no record', { showPersonalization: true }, null],
    ['empty name and date', { personalization: { name: '', date: '' } }, null],
    ['a name of blanks', { personalization: { name: ' ', date: '' } }, { name: ' ', date: '' }],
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
    [{ name: '  ', date: '' }, true, ''],
    [{ name: '  ', date: '' }, false, ''],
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
