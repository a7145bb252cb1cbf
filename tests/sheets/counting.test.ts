import { beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultFontPath, renderSheet, startFreshPage } from '../../scripts/sheetTool';
import type { WorksheetGenerator } from '../../web/kit/generator';
import { countingSheets } from '../../web/tools/counting/sheets';
import { inkIn, pdfFonts, pdfInfo, pdfText, renderGrey, savePdf } from './poppler';
import { documentPageCount, HOSTILE_PARAMS, nonFiniteNumbers, pageContentStreams, savedParams } from './sweep';
import { waitPatientlyForPictures } from './patience';

const generators: WorksheetGenerator[] = countingSheets.map(([generator]) => generator);

// Whole documents of up to 250 pages on a machine that may be busy with other work: a generous bound.
const SWEEP = 300_000;

beforeEach(() => {
  waitPatientlyForPictures();
  startFreshPage();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

async function expectSoundDocument(generator: WorksheetGenerator, bytes: Uint8Array, params: Record<string, unknown>) {
  const expected = generator.getPageCount(params as never);
  expect(await documentPageCount(bytes)).toBe(expected);
  for (const stream of await pageContentStreams(bytes)) expect(nonFiniteNumbers(stream)).toEqual([]);
}

describe.each(generators.map((generator) => [generator.code, generator] as const))('%s sheets', (code, generator) => {
  it('draws as many pages as it reports, with finite numbers, plain and answer, with and without the font', async () => {
    for (const seed of [1, 2, 977, 65535]) {
      for (const answer of [false, true]) {
        const fontPath = seed % 2 === 0 ? null : undefined;
        const raw = { seed, count: 2 };
        const result = await renderSheet({ code, params: raw, answer, fontPath, contentBase: false });
        await expectSoundDocument(generator, result.bytes, savedParams(generator, raw));
      }
    }
  }, SWEEP);

  it('survives hostile saved parameters, read by the drawer or handed over raw', async () => {
    for (const raw of HOSTILE_PARAMS) {
      const result = await renderSheet({ code, params: raw, contentBase: false });
      await expectSoundDocument(generator, result.bytes, savedParams(generator, raw));
      const direct = await generator.generatePdf(raw as never, {});
      await expectSoundDocument(generator, direct, raw);
    }
  }, SWEEP);

  it('prints only what the Latin fonts can draw without the CJK font', async () => {
    const result = await renderSheet({ code, params: { seed: 5, count: 1 }, fontPath: null, contentBase: false, name: '小明' });
    const path = savePdf(result.bytes);
    expect(pdfFonts(path).every((font) => font.name.startsWith('Helvetica'))).toBe(true);
    const text = pdfText(path);
    expect(text).not.toMatch(/[\u3000-\u9fff\uff00-\uffef]/);
    expect(text).toContain('Kid');
  }, SWEEP);

  it('carries the CJK font as an embedded subset and the standard page label', async () => {
    expect(defaultFontPath()).not.toBeNull();
    const result = await renderSheet({ code, params: { seed: 5, count: 2 }, contentBase: false });
    const path = savePdf(result.bytes);
    expect(pdfInfo(path)['Page size']).toMatch(/^595 x 842 pts/);
    expect(pdfText(path, 2)).toMatch(/第\s*2\s*\/\s*2\s*页/);
    expect(pdfFonts(path).find((font) => font.name.includes('LXGW'))).toMatchObject({ embedded: true, subset: true });
  }, SWEEP);
});

describe('counting sheet texts, page counts and answer versions', () => {
  async function sheetFile(code: string, params: Record<string, unknown>, more: { answer?: boolean; fontPath?: null } = {}) {
    const result = await renderSheet({ code, params, contentBase: false, ...more });
    return savePdf(result.bytes, code);
  }
  /** The page's text with the blanks readers insert or drop between Chinese glyphs removed. */
  const squeezed = (path: string, page?: number) => pdfText(path, page).replace(/\s+/g, '');

  it.each([
    ['compare-quantity', {}, ['比较多少', '圈出数量多的一组', '第1/4页', '看一看，圈出数量多的那一组吧！'], '答案版（红框为正确选项）'],
    ['compare-quantity', { mode: 'less' }, ['圈出数量少的一组', '看一看，圈出数量少的那一组吧！'], '答案版（红框为正确选项）'],
    ['match-by-quantity', {}, ['量与量的对应', '把数量一样多的两组连在一起', '看一看，把数量一样多的两组连起来吧！'], '答案版（灰线为参考连线）'],
    ['eye-count', {}, ['眼识数', '数一数，圈出正确的数字', '数一数每行有几个，把正确的数字圈起来！'], '答案版（红圈为正确数字）'],
    ['dot-quantity-match', {}, ['点数对应', '把数量和点数一样多的连起来', '看一看，把物品和对应的点数连起来！'], '答案版（灰线为参考连线）'],
    ['spot-extra', {}, ['观察练习', '右边比左边多了什么？把它圈出来', '对比一下左右两边，右边多出的物品在哪？把它圈出来！'], '答案版（红圈为多出的物品）'],
    ['odd-one-out', {}, ['找不同种类', '圈出每行不一样的那一个', '看一看，每行有一个和别的不同种类，把它圈出来！'], '答案版（红圈为异类物品）'],
    ['cross-out', {}, ['划消乐', '用\\划掉所有的', '第1/4页', '找一找，把上面的目标图案全部划掉吧！'], '答案版（红色斜线为应划消位置）'],
    ['circle-target', {}, ['我说你圈', '每页4组小练习·把名单里的圈起来', '圈出：', '看清每个小框上方的名字，把它们都圈出来！'], '答案版（红圈为目标）'],
    ['who-hid-it', { topic: 'fruits' }, ['谁藏起来了·水果', '把藏起来的小东西找出来，圈出正确的小动物', '谁藏了', '在藏了小东西的小动物下方圆圈里打勾吧✓'], '答案版（正确小动物下方圆圈已涂实）'],
  ])('%s %j prints its texts, and its answer footer on the answer version', async (code, params, texts, answerFooter) => {
    const plain = squeezed(await sheetFile(code, { seed: 7, ...params }), 1);
    for (const text of texts) expect(plain).toContain(text);
    expect(plain).not.toContain(answerFooter);
    expect(squeezed(await sheetFile(code, { seed: 7, ...params }, { answer: true }), 1)).toContain(answerFooter);
  }, SWEEP);

  it('eye-count with 4 pages of 10 rows from the 25 family pictures draws 3 pages, labelled against 3', async () => {
    const path = await sheetFile('eye-count', { topic: 'family', rows: 10, count: 4 });
    expect(pdfInfo(path).Pages).toBe('3');
    expect(squeezed(path, 3)).toContain('第3/3页');
  }, SWEEP);

  it('circle-target asked for more pages than its pool fills draws and numbers that many', async () => {
    const path = await sheetFile('circle-target', { topic: 'random', groupsPerPage: 2, count: 8 });
    expect(pdfInfo(path).Pages).toBe('3');
    expect(squeezed(path, 1)).toContain('第1/3页');
  }, SWEEP);

  it('prints the English forms without the CJK font', async () => {
    const expectations: [string, Record<string, unknown>, string[]][] = [
      ['compare-quantity', {}, ['Compare', 'Circle the side', 'Page 1 / 4', 'Circle the correct side.', 'Paxolune']],
      ['eye-count', {}, ['How Many?', 'Count and circle', 'Circle the correct number.']],
      ['cross-out', {}, ['Cross Out', 'Cross out all', 'Page 1 / 4', 'Cross out the targets.']],
      ['circle-target', {}, ['Circle Target', '4 groups per page', 'Circle: ', 'Paxolune · Little pages, big joy']],
      ['who-hid-it', {}, ['Who Hid It?', 'Who hid', 'Find the hidden item, circle the right animal', 'Circle the animal that hid the item.']],
    ];
    for (const [code, params, texts] of expectations) {
      const text = pdfText(await sheetFile(code, { seed: 3, ...params }, { fontPath: null }), 1);
      for (const expected of texts) expect(text, code).toContain(expected);
    }
  }, SWEEP);

  it('draws the Chinese glyphs of title, sub-header and footer (a broken subset prints blanks)', async () => {
    const path = await sheetFile('compare-quantity', { seed: 1, decorate: false, count: 1 });
    const page = renderGrey(path, 1);
    // Each bound is about half of what a good page leaves. Title "比较多少" at 26 pt, 112 pt below the top; sub-header at 138; instruction at 842 − 75.
    expect(inkIn(page, { left: 230, top: 86, right: 366, bottom: 116 })).toBeGreaterThan(220);
    expect(inkIn(page, { left: 200, top: 126, right: 300, bottom: 140 }, 200)).toBeGreaterThan(150);
    expect(inkIn(page, { left: 200, top: 756, right: 400, bottom: 770 }, 235)).toBeGreaterThan(350);
    const circle = await sheetFile('circle-target', { seed: 1, decorate: false, count: 1 });
    // The first group's header band, 28 pt tall under the box top at 712 (130 pt from the top).
    expect(inkIn(renderGrey(circle, 1), { left: 60, top: 132, right: 280, bottom: 156 }, 235)).toBeGreaterThan(400);
  }, SWEEP);
});
