import { UPNG } from '../../web/kit/png';
import { execFile } from 'node:child_process';
import { createServer, type Server } from 'node:http';
import { resolve } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultFontPath, renderSheet, startFreshPage, type SheetRequest } from '../../scripts/sheetTool';
import { inkIn, pdfFonts, pdfImageCount, pdfInfo, pdfText, pdfWords, renderGrey, savePdf } from './poppler';
import { waitPatientlyForPictures } from './patience';
import { listenForPictures } from './pictureSweep';

const root = resolve(import.meta.dirname, '../..');
const DAY = '2026-12-17';

async function sheet(request: Partial<SheetRequest> = {}): Promise<string> {
  const result = await renderSheet({ code: 'arithmetic', date: DAY, contentBase: false, ...request });
  return savePdf(result.bytes);
}

beforeAll(() => {
  expect(defaultFontPath(), 'the prepared CJK font is missing: run `npm run prepare-font`').not.toBeNull();
});
beforeEach(() => {
  waitPatientlyForPictures();
  startFreshPage();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

describe('the default arithmetic sheet', () => {
  it('has five A4 pages with problems, round label and date, and the CJK font as an embedded subset', async () => {
    const path = await sheet({ params: { seed: 1 } });
    const info = pdfInfo(path);
    expect(info.Pages).toBe('5');
    expect(info['Page size']).toMatch(/^595 x 842 pts/);
    const first = pdfText(path, 1);
    expect(first).toContain('20 - 5 =');
    expect(first).toContain('第 1 / 5 关');
    expect(first).toContain('2026.12.17');
    expect(first).toContain('难度：中等 (0-20)');
    expect(first).toContain('口 算 闯 关');
    expect(first).toContain('禾 萤');
    // Readers that reorder text drop a plain blank next to Chinese glyphs; the label must survive.
    const read = pdfText(path, 1, 'reading');
    for (const text of ['第 1 / 5 关', '20 - 5 =', '2026.12.17', '口 算 闯 关']) expect(read).toContain(text);
    expect(pdfText(path, 5)).toContain('第 5 / 5 关');
    const cjk = pdfFonts(path).find((font) => font.name.includes('LXGW'));
    expect(cjk).toMatchObject({ embedded: true, subset: true });
    expect(cjk!.name).toMatch(/^[A-Z]{6}\+/);
  });

  it('draws every Chinese glyph (a broken font subset leaves the text in the file but blank on paper)', async () => {
    const path = await sheet({ params: { seed: 1, decorate: false } });
    const page = renderGrey(path, 1);
    // Title "口 算 闯 关" (26 pt, baseline 110 pt below the top), the info line, the check row,
    // the instruction and the brand line: each must leave about the ink its glyphs need. The
    // bounds sit near half of a good page's ink; a corrupt subset leaves far less in every box.
    expect(inkIn(page, { left: 150, top: 84, right: 445, bottom: 116 })).toBeGreaterThan(420);
    expect(inkIn(page, { left: 150, top: 126, right: 300, bottom: 142 }, 200)).toBeGreaterThan(150);
    expect(inkIn(page, { left: 200, top: 688, right: 300, bottom: 702 }, 200)).toBeGreaterThan(110);
    expect(inkIn(page, { left: 150, top: 736, right: 445, bottom: 752 }, 230)).toBeGreaterThan(330);
    expect(inkIn(page, { left: 230, top: 762, right: 365, bottom: 775 }, 230)).toBeGreaterThan(150);
  });

  it('shows the answers in the boxes on the answer version, with the same problems', async () => {
    const plain = await sheet({ params: { seed: 1 } });
    const answers = await sheet({ params: { seed: 1 }, answer: true });
    expect(pdfText(answers, 1)).toMatch(/20 - 5 =\s+15/);
    expect(pdfText(plain, 1)).not.toMatch(/20 - 5 =\s+15/);
    const problems = (path: string) => pdfText(path, 2).match(/\d+ [-+×] \d+ =/g);
    expect(problems(answers)).toEqual(problems(plain));
  });

  it('gives the same text and the same drawing on every page for the same parameters', async () => {
    const params = { seed: 4242, ops: ['+', '-', '*'], blankMode: 'mixed', pages: 3 };
    const a = await sheet({ params });
    const b = await sheet({ params });
    for (const page of [1, 2, 3]) {
      expect(pdfText(b, page)).toBe(pdfText(a, page));
      expect(Buffer.from(renderGrey(b, page, 30).pixels).equals(Buffer.from(renderGrey(a, page, 30).pixels))).toBe(true);
    }
    const other = await sheet({ params: { ...params, seed: 4243 } });
    expect(pdfText(other, 1)).not.toBe(pdfText(a, 1));
  });

  it('stamps the child and the day on every page when asked, and never otherwise', async () => {
    const stamped = await sheet({ params: { seed: 1, pages: 2 }, name: ' 小明 ' });
    for (const page of [1, 2]) expect(pdfText(stamped, page)).toContain('小明 · 2026-12-17');
    const plain = await sheet({ params: { seed: 1, pages: 2 } });
    expect(pdfText(plain)).not.toContain('2026-12-17');
    // Right-aligned 40 pt from the right edge, whatever the name's length.
    for (const name of ['小明', 'Alexandra Maximiliane']) {
      const path = await sheet({ params: { pages: 1 }, name });
      const date = pdfWords(path, 1).find((word) => word.text === '2026-12-17')!;
      expect(date.xMax).toBeCloseTo(595 - 40, 0);
      expect(date.yMin).toBeLessThan(45);
    }
  });

  it('decorates the page only when asked: cream background and border, or plain white', async () => {
    const pixel = (path: string, x: number, y: number) => {
      const page = renderGrey(path, 1);
      return page.pixels[y * page.width + x];
    };
    const decorated = await sheet({ params: { seed: 1, pages: 1 } });
    const plain = await sheet({ params: { seed: 1, pages: 1, decorate: false } });
    expect(pixel(decorated, 10, 10)).toBeLessThan(250); // tinted page
    expect(pixel(decorated, 26, 400)).toBeLessThan(220); // border line at x 26
    expect(pixel(plain, 10, 10)).toBe(255);
    expect(pixel(plain, 26, 400)).toBe(255);
    // The texts stay: title, sub-header, check row, instruction and brand line.
    for (const text of ['口 算 闯 关', '第 1 / 1 关', '完成打卡', '认 真 算 一 算', '禾 萤']) expect(pdfText(plain, 1)).toContain(text);
  });
});

describe('sheets from outside input and without the font', () => {
  it('draws as many pages as it counts for saved records out of range', async () => {
    for (const [params, pages] of [
      [{ pages: 1e9, perPage: 500 }, '20'],
      [{ pages: Number.NaN, perPage: -1, difficulty: 'impossible', ops: ['/'] }, '5'],
      [{ pages: '3', seed: 'x' }, '3'],
    ] as const) {
      const path = await sheet({ params });
      expect(pdfInfo(path).Pages).toBe(pages);
    }
  });

  it('is still produced in the Latin fonts with English texts, a star shape and a Latin-only stamp', async () => {
    const path = await sheet({ fontPath: null, params: { seed: 1, childName: '小明' }, name: '小明' });
    expect(pdfFonts(path).map((font) => font.name).sort()).toEqual(['Helvetica', 'Helvetica-Bold']);
    const text = pdfText(path, 1);
    for (const expected of ['Math Quest', 'Round 1 / 5', 'Medium 0-20', '2026.12.17', 'Finished?', 'Try your best — earn a', 'Paxolune · Little pages, big joy', 'Kid · 2026-12-17', '20 - 5 =']) {
      expect(text).toContain(expected);
    }
    const named = await sheet({ fontPath: null, params: { seed: 1, childName: 'Amy 小明' } });
    expect(pdfText(named, 1)).toContain("Amy's Math Quest");
  });

  it('refuses a font file that is not a font and falls back to the Latin fonts', async () => {
    const path = await sheet({ fontPath: resolve(root, 'web/index.html'), params: { pages: 1 } });
    expect(pdfText(path, 1)).toContain('Math Quest');
  });
});

describe('pictures from the content host', () => {
  let server: Server;
  let base: string;
  const requests: string[] = [];

  beforeAll(async () => {
    const rgba = new Uint8Array(24 * 24 * 4);
    for (let i = 0; i < 24 * 24; i++) rgba.set([240, 120, 40, 255], i * 4);
    const png = Buffer.from(UPNG.encode([rgba.buffer], 24, 24, 0));
    server = createServer((req, res) => {
      requests.push(req.url ?? '');
      // One picture is missing on this host: the sheet is drawn without it.
      if (req.url?.includes('/trophy.png')) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': 'image/png' }).end(png);
    });
    base = await listenForPictures(server);
  });
  afterAll(() => new Promise<void>((done) => server.close(() => done())));

  it('draws the theme pictures it gets, once each, and fewer without decoration', async () => {
    const decorated = await sheet({ contentBase: base, params: { seed: 1, pages: 2 } });
    expect(requests.filter((url) => url.startsWith('/paxolune/flashcard/'))).toHaveLength(117);
    expect(new Set(requests).size).toBe(requests.length);
    const plain = await sheet({ contentBase: base, params: { seed: 1, pages: 2, decorate: false } });
    expect(requests).toHaveLength(117); // the second sheet came from the cache
    expect(pdfImageCount(decorated, 1)).toBeGreaterThan(pdfImageCount(plain, 1));
    expect(pdfImageCount(plain, 1)).toBe(2); // the title's two pictures
  });

  it('has no pictures when no content host answers', async () => {
    const path = await sheet({ contentBase: 'http://127.0.0.1:9', params: { seed: 1, pages: 1 } });
    expect(pdfImageCount(path)).toBe(0);
    expect(pdfInfo(path).Pages).toBe('1');
  });
});

// Each case starts the tool as its own process, which loads every generator afresh: on a busy
// machine one start can take a minute, so only a hang may reach this bound.
describe('the sheet command', { timeout: 600_000 }, () => {
  const run = promisify(execFile);
  const tsx = resolve(root, 'node_modules/.bin/tsx');

  it('writes the sheet it is asked for', async () => {
    const out = savePdf(new Uint8Array(), 'cli');
    const { stdout } = await run(tsx, ['scripts/sheet.ts', 'arithmetic', '--params', '{"seed":1,"pages":2}', '--answer', '--date', DAY, '--no-pictures', '--quiet', '--out', out], { cwd: root });
    expect(stdout).toContain('2 page(s)');
    expect(pdfText(out, 1)).toMatch(/20 - 5 =\s+15/);
  });

  it('explains bad input instead of writing a file', async () => {
    const out = savePdf(new Uint8Array(), 'cli');
    await expect(run(tsx, ['scripts/sheet.ts', 'arithmetic', '--params', '{seed', '--out', out], { cwd: root })).rejects.toMatchObject({
      stderr: expect.stringContaining('--params is not JSON'),
    });
    await expect(run(tsx, ['scripts/sheet.ts', 'no-such-sheet', '--no-pictures', '--out', out], { cwd: root })).rejects.toMatchObject({
      stderr: expect.stringContaining('no generator "no-such-sheet"'),
    });
  });
});
