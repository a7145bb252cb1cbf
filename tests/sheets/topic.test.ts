// A whole topic as one document, read back: the items' pages in topic order, and the footer line
// on every page drawn in the CJK font (visible ink, not only extractable text).
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultFontPath, renderSheet, startFreshPage } from '../../scripts/sheetTool';
import { mergePdfs, stampTopicFooter } from '../../web/pages/pdfBulkTools';
import { topicFooter } from '../../web/pages/topic';
import { inkIn, pdfFonts, pdfInfo, pdfText, renderGrey, savePdf } from './poppler';
import { waitPatientlyForPictures } from './patience';

const FOOTER_BOX = { left: 120, top: 818, right: 475, bottom: 832 };

beforeAll(() => {
  expect(defaultFontPath(), 'the prepared CJK font is missing: run `npm run prepare-font`').not.toBeNull();
});
beforeEach(() => {
  waitPatientlyForPictures();
  startFreshPage();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

describe('a topic as one document', () => {
  it('keeps topic order and carries the footer on every page', async () => {
    const arithmetic = await renderSheet({ code: 'arithmetic', params: { seed: 3, pages: 2 }, date: '2026-12-17', contentBase: false });
    const sudoku = await renderSheet({ code: 'sudoku', params: { seed: 5, count: 1 }, contentBase: false });
    const merged = await mergePdfs([arithmetic.bytes, sudoku.bytes]);
    const plain = savePdf(merged, 'topic-plain');
    const stamped = savePdf(
      await stampTopicFooter(merged, topicFooter({ title: '寒假每日一练', slug: 'w' }, 'http://127.0.0.1:10003')),
      'topic',
    );

    const pages = arithmetic.pageCount + sudoku.pageCount;
    expect(Number(pdfInfo(stamped).Pages)).toBe(pages);
    expect(pdfText(stamped, 1)).toContain('口 算 闯 关');
    expect(pdfText(stamped, pages)).not.toContain('口 算 闯 关');
    for (let page = 1; page <= pages; page++) {
      expect(pdfText(stamped, page)).toMatch(/寒假每日一练 · 禾萤专题\s*·\s*禾萤 · 127\.0\.0\.1/);
      expect(inkIn(renderGrey(stamped, page), FOOTER_BOX, 200)).toBeGreaterThan(40);
      expect(inkIn(renderGrey(plain, page), FOOTER_BOX, 200)).toBe(0);
    }
    expect(pdfFonts(stamped).some((font) => font.name.includes('LXGWWenKai') && font.embedded && font.subset)).toBe(true);
  });

  it('leaves the document as it was without the font', async () => {
    const sheet = await renderSheet({ code: 'arithmetic', params: { pages: 1 }, fontPath: null, contentBase: false });
    expect(await stampTopicFooter(sheet.bytes, { title: '专题', brand: '' })).toBe(sheet.bytes);
  });
});
