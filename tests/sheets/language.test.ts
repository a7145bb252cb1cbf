import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { UPNG } from '../../web/kit/png';
import { resetKitEnvironment } from '../../web/kit/environment';
import { defaultFontPath, renderSheet, startFreshPage, type SheetRequest } from '../../scripts/sheetTool';
import { inkIn, pdfFonts, pdfImageCount, pdfInfo, pdfText, renderGrey, savePdf } from './poppler';
import { HOSTILE_PARAMS, sweepSheet } from './languageSweep';
import { waitPatientlyForPictures } from './patience';
import { listenForPictures } from './pictureSweep';
import { SWEEP_LIMIT_MS } from '../../web/testing/settle';

const LANGUAGE_SHEETS = ['tracing', 'pinyin', 'picture-words', 'measure-words', 'poem-75', 'number-bonds', 'number-grid'];

async function sheet(request: SheetRequest): Promise<string> {
  const result = await renderSheet({ date: '2026-12-17', contentBase: false, ...request });
  return savePdf(result.bytes, request.code);
}

beforeAll(() => {
  expect(defaultFontPath(), 'the prepared CJK font is missing: run `npm run prepare-font`').not.toBeNull();
});
beforeEach(() => {
  waitPatientlyForPictures();
  startFreshPage();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

describe('every language sheet, swept', () => {
  it.each(LANGUAGE_SHEETS)('%s draws exactly the pages it counts, with finite numbers only', async (code) => {
    const cases: SheetRequest[] = [];
    for (const seed of [1, 2, 77, 4242, 65535]) cases.push({ code, params: { seed } });
    cases.push({ code, params: { seed: 9 }, fontPath: null });
    cases.push({ code, params: HOSTILE_PARAMS });
    cases.push({ code, params: HOSTILE_PARAMS, fontPath: null });
    cases.push({ code, params: { seed: 3, count: 0, pages: -1, rows: 0 } });
    const sweep = await Promise.all(
      cases.flatMap((request) => {
        const runs = [sweepSheet(request)];
        if (code !== 'tracing' && code !== 'picture-words' && code !== 'poem-75') runs.push(sweepSheet({ ...request, answer: true }));
        return runs;
      }),
    );
    for (const [i, result] of sweep.entries()) {
      expect(result.drawn, `case ${i}`).toBe(result.counted);
      expect(result.counted, `case ${i}`).toBeGreaterThanOrEqual(1);
      expect(result.nonFinite, `case ${i}`).toEqual([]);
    }
    // Some twenty sheets, a 200-page copybook among them: a generous bound for a busy machine.
  }, SWEEP_LIMIT_MS);
});

describe('drawn glyphs', () => {
  it('draws the copybook in the Kai font: a dark model, pale characters to trace', async () => {
    const path = await sheet({ code: 'tracing', params: { seed: 1 } });
    expect(pdfFonts(path).some((font) => font.name.includes('LXGWWenKai') && font.subset)).toBe(true);
    const page = renderGrey(path, 1);
    // Row 1 (一), cells of 82.5 pt from x 50; the grid's top edge is 227.25 pt below the page top.
    const cell = (column: number, row: number) => ({
      left: Math.round(50 + column * 82.5 + 8),
      top: Math.round(236 + row * 82.5),
      right: Math.round(50 + (column + 1) * 82.5 - 8),
      bottom: Math.round(300 + row * 82.5),
    });
    expect(inkIn(page, cell(0, 0), 100)).toBeGreaterThan(100);
    expect(inkIn(page, cell(1, 0), 100)).toBe(0);
    expect(inkIn(page, cell(1, 0), 220)).toBeGreaterThan(60);
    // 四 in row 4: its strokes are drawn, not an empty box.
    expect(inkIn(page, cell(0, 3), 100)).toBeGreaterThan(300);
  });

  it('draws the pinyin with its tone marks over ü in the answer boxes', async () => {
    const plain = await sheet({ code: 'pinyin', params: { type: 'picture', pictureCategory: 'nature', pictureHint: 'none', seed: 1, decorate: false } });
    const answers = await sheet({ code: 'pinyin', params: { type: 'picture', pictureCategory: 'nature', pictureHint: 'none', seed: 1, decorate: false }, answer: true });
    expect(pdfText(answers, 1)).toContain('lǜ cǎo');
    // The first word (绿草): its first four-line box, 51 × 30 pt, inside the top-left cell.
    const box = { left: 45, top: 277, right: 90, bottom: 301 };
    expect(inkIn(renderGrey(plain, 1, 144), scale(box, 2), 120)).toBe(0);
    expect(inkIn(renderGrey(answers, 1, 144), scale(box, 2), 120)).toBeGreaterThan(120);
  });
});

function scale(box: { left: number; top: number; right: number; bottom: number }, k: number) {
  return { left: box.left * k, top: box.top * k, right: box.right * k, bottom: box.bottom * k };
}

describe('the seeded examples through the sheet tool', () => {
  it('tracing: two pages titled 练 写：一 and 练 写：六', async () => {
    const path = await sheet({ code: 'tracing', params: {} });
    expect(pdfInfo(path).Pages).toBe('2');
    expect(pdfText(path, 1)).toContain('练 写：一');
    expect(pdfText(path, 2)).toContain('练 写：六');
    expect(pdfText(path, 2)).toContain('第 2 / 2 页');
  });

  it('pinyin: names the syllable set only where the sheet type uses it', async () => {
    const trace = await sheet({ code: 'pinyin', params: { set: 'initials', pages: 4 } });
    expect(pdfText(trace, 3)).toMatch(/描红练写\s+声母/);
    expect(pdfText(trace, 3)).toMatch(/q\s+x\s+zh\s+ch\s+sh\s+r/);
    const tone = await sheet({ code: 'pinyin', params: { type: 'tone', set: 'initials', rows: 5 }, answer: true });
    expect(pdfText(tone, 1)).toMatch(/四声标注\s+常见音节/);
    expect(pdfText(tone, 1)).not.toContain('声母');
    for (const marked of ['tē', 'té', 'tě', 'tè']) expect(pdfText(tone, 1)).toContain(marked);
    const picture = await sheet({ code: 'pinyin', params: { type: 'picture', set: 'wholes' } });
    expect(pdfText(picture, 1)).not.toContain('整体认读');
    expect(pdfText(picture, 1)).toContain('小 丑 鱼');
  });

  it('picture words: 车, 风筝, 气球, 林 on page 1 under 物品认字, with the card range', async () => {
    const path = await sheet({ code: 'picture-words', params: { count: 10 } });
    expect(pdfInfo(path).Pages).toBe('3');
    const first = pdfText(path, 1);
    for (const text of ['物品认字', '车', '风筝', '气球', '林', '第 1-4 / 10 卡']) expect(first).toContain(text);
    expect(pdfText(path, 2)).toContain('昆虫');
    expect(pdfText(path, 3)).toContain('第 9-10 / 10 卡');
  });

  it('measure words: the answer from the options wins over the parameter', async () => {
    const asked = await renderSheet({ code: 'measure-words', params: { withAnswer: false }, contentBase: false });
    expect(pdfText(savePdf(asked.bytes), 1)).not.toContain('一（只）青蛙');
    const { findGenerator } = await import('../../web/tools');
    const generator = findGenerator('measure-words')!;
    const answers = savePdf(await generator.generatePdf({ ...generator.defaultParams, withAnswer: false }, { withAnswer: true }));
    expect(pdfText(answers, 1)).toContain('一（只）青蛙');
    expect(pdfText(answers, 1)).toContain('（答案版）');
    const sheetOnly = savePdf(await generator.generatePdf({ ...generator.defaultParams, withAnswer: true }, { withAnswer: false }));
    expect(pdfText(sheetOnly, 1)).toContain('（训练版）');
    expect(pdfText(sheetOnly, 1)).not.toContain('一（只）青蛙');
  });
});

describe('the counting-topic sheets through the sheet tool', () => {
  // The numbers drawn under the sub-header (its page label ends in 页).
  const bodyNumbers = (path: string) => (pdfText(path, 1).split('页')[1].match(/\d+/g) ?? []).map(Number);

  it('number grid: the default page leaves out the picture cells, whose numbers fill the answer legend', async () => {
    const plain = await sheet({ code: 'number-grid', params: {} });
    const answers = await sheet({ code: 'number-grid', params: {}, answer: true });
    expect(pdfInfo(plain).Pages).toBe('4');
    const pictured = [1, 7, 10, 15, 17, 20, 22, 23];
    const others = Array.from({ length: 25 }, (_, i) => i + 1).filter((n) => !pictured.includes(n));
    expect(bodyNumbers(plain)).toEqual(others);
    expect(bodyNumbers(answers)).toEqual([...others, ...pictured]);
    expect(pdfText(answers, 1)).toContain('答案版（红字为正确数字）');
  });

  it('number bonds: the numeric answer version fills the missing parts in', async () => {
    const plain = await sheet({ code: 'number-bonds', params: { mode: 'numeric' } });
    const answers = await sheet({ code: 'number-bonds', params: { mode: 'numeric' }, answer: true });
    expect(pdfInfo(plain).Pages).toBe('4');
    expect(bodyNumbers(plain)).toEqual([8, 6, 9, 7, 3, 2, 9, 3]);
    expect(bodyNumbers(answers)).toEqual([8, 6, 2, 9, 2, 7, 3, 1, 2, 9, 3, 6]);
    expect(pdfText(plain, 1)).toContain('想一想，缺的那个数是几？');
  });
});

describe('without the CJK font', () => {
  it.each([
    ['tracing', {}, ['Trace:', 'Trace along the gray strokes', 'Page 1 / 2', 'Paxolune · Little pages, big joy']],
    ['pinyin', { type: 'picture', childName: 'Amy 小雨' }, ["Amy's Pinyin", 'picture', 'Look, read, and fill the pinyin!']],
    ['pinyin', { set: 'finals_simple' }, ['Pinyin Practice', 'trace finals_simple', 'ü']],
    ['picture-words', {}, ['Picture Words', 'All · 4/page · total 8', 'Page 1 / 2', 'Paxolune']],
    ['measure-words', {}, ['Measure Words', '(Practice)', '6/page · total 12', 'Fill in the measure word.']],
    ['poem-75', {}, ['jing-ye-si', 'Paxolune']],
  ] as const)('%s is still produced in the Latin fonts', async (code, params, texts) => {
    const path = await sheet({ code, params, fontPath: null });
    expect(pdfFonts(path).every((font) => font.name.startsWith('Helvetica'))).toBe(true);
    const text = pdfText(path, 1);
    for (const expected of texts) expect(text).toContain(expected);
  });
});

describe('pinyin over the card text', () => {
  it('puts each syllable over its character where it fits, else the whole reading', async () => {
    const { PDFDocument } = await import('pdf-lib');
    const { embedSheetFonts } = await import('../../web/kit/fonts');
    const { pinyinOverCharacters } = await import('../../web/tools/numbers/picture-words/pictureWordsPdf');
    const fonts = await embedSheetFonts(await PDFDocument.create(), readFileSync(defaultFontPath()!));
    const cjk = fonts.cjk!;
    // One large card: 萤火虫 at 72 pt leaves each syllable (28 pt) room over its character.
    expect(pinyinOverCharacters('yíng huǒ chóng', '萤火虫', 3, cjk, 28, 72)?.syllables).toEqual(['yíng', 'huǒ', 'chóng']);
    // Nine small cards: at 22 pt the syllables (12 pt) would run into each other.
    expect(pinyinOverCharacters('yíng huǒ chóng', '萤火虫', 3, cjk, 12, 22)).toBeNull();
    expect(pinyinOverCharacters('qì qiú', '气球', 2, cjk, 12, 26)?.syllables).toEqual(['qì', 'qiú']);
    // Four characters in class 3: the reading is always shown whole.
    expect(pinyinOverCharacters('yǔ yī gān lán', '羽衣甘蓝', 3, cjk, 28, 72)).toBeNull();
    expect(pinyinOverCharacters('chē', '车', 1, cjk, 28, 104)).toBeNull();
  });
});

describe('pinyin in the standard fonts', () => {
  it('shows the tone answers plain rather than half marked', async () => {
    const path = await sheet({ code: 'pinyin', params: { type: 'tone', rows: 3 }, answer: true, fontPath: null });
    const text = pdfText(path, 1);
    expect(text).toContain('tone common_chars');
    expect(text.match(/\bte\b/g)?.length).toBe(5);
    expect(text).not.toMatch(/[áàéèíìóòúù]/);
  });
});

describe('poem posters from the content host', () => {
  let server: Server;
  let base: string;
  let posterRequests = 0;
  let offline = true;
  let jpeg: Buffer;

  beforeAll(async () => {
    const rgba = new Uint8Array(20 * 40 * 4).fill(200);
    const png = Buffer.from(UPNG.encode([rgba.buffer], 20, 40, 0));
    const poster = Buffer.from(UPNG.encode([new Uint8Array(30 * 50 * 4).fill(180).buffer], 30, 50, 0));
    // A small JPEG made the way the system makes one: poppler rendering a page.
    const pdf = savePdf((await renderSheet({ code: 'poem-75', contentBase: false, fontPath: null })).bytes);
    execFileSync('pdftoppm', ['-r', '6', '-jpeg', '-singlefile', pdf, `${pdf}-jpeg`]);
    jpeg = readFileSync(`${pdf}-jpeg.jpg`);
    server = createServer((req, res) => {
      const url = req.url ?? '';
      if (url.includes('/poems/')) {
        posterRequests++;
        if (offline) return void req.socket.destroy();
        if (url.includes('xiao-chi')) return void res.writeHead(200, { 'Content-Type': 'image/jpeg' }).end(jpeg);
        return void res.writeHead(200, { 'Content-Type': 'image/png' }).end(poster);
      }
      res.writeHead(200, { 'Content-Type': 'image/png' }).end(png);
    });
    base = await listenForPictures(server);
  });
  afterAll(() => new Promise<void>((done) => server.close(() => done())));
  afterEach(() => {
    resetKitEnvironment();
    waitPatientlyForPictures();
  });

  it('fetches a poster again on the next sheet once the network is back', async () => {
    offline = true;
    const first = await renderSheet({ code: 'poem-75', params: {}, contentBase: base });
    const failed = savePdf(first.bytes);
    expect(pdfText(failed, 1)).toContain('（海报加载失败，请检查网络）');
    const before = posterRequests;
    offline = false;
    const second = savePdf((await renderSheet({ code: 'poem-75', params: {}, contentBase: base })).bytes);
    expect(posterRequests).toBeGreaterThan(before);
    expect(pdfText(second, 1)).not.toContain('海报加载失败');
    expect(pdfText(second, 1)).toContain('静夜思 · 李白（唐）');
    // The 30 × 50 poster is on the page now, beside the corner and ambient pictures.
    const posters = (path: string) => execFileSync('pdfimages', ['-list', path], { encoding: 'utf8' }).split('\n').filter((row) => /\bimage\s+30\s+50\b/.test(row));
    expect(posters(failed)).toHaveLength(0);
    expect(posters(second)).toHaveLength(1);
    expect(pdfImageCount(second, 1)).toBeGreaterThan(pdfImageCount(failed, 1));
  });

  it('embeds a poster served as JPEG as JPEG', async () => {
    offline = false;
    const path = savePdf((await renderSheet({ code: 'poem-75', params: { slug: 'xiao-chi' }, contentBase: base })).bytes);
    const list = execFileSync('pdfimages', ['-list', path], { encoding: 'utf8' });
    expect(list).toMatch(/\bjpeg\b/);
    expect(pdfText(path, 1)).toContain('小池 · 杨万里（宋）');
  });
});
