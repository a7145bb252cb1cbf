import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultFontPath, renderSheet, startFreshPage, type SheetRequest } from '../../scripts/sheetTool';
import { encodeRgbaPng, nodeRaster } from '../../scripts/nodeRaster';
import { configureKit, kitEnvironment } from '../../web/kit/environment';
import { isIncompleteSheet } from '../../web/kit/incompleteSheets';
import { blankRaster } from '../../web/kit/raster';
import { waitPatientlyForPictures } from './patience';
import { inkIn, pdfFonts, pdfText, pdfWords, renderGrey, savePdf } from './poppler';
import { startFixtureHost, type FixtureHost } from './pictureSweep';

/** A 256 × 256 picture: a large opaque disc striped in two colours, on a transparent field. */
function largePicture(): Uint8Array {
  const image = blankRaster(256, 256);
  for (let y = 0; y < 256; y++) {
    for (let x = 0; x < 256; x++) {
      if (Math.hypot(x - 128, y - 128) > 120) continue;
      image.data.set((x + y) % 40 < 20 ? [240, 150, 40, 255] : [60, 120, 200, 255], (y * 256 + x) * 4);
    }
  }
  return encodeRgbaPng(image);
}

const PAGE_HEIGHT = 842;
/** Words below the picture area: the numbers under the pieces. */
const rowNumbers = (path: string, page: number) => pdfWords(path, page).filter((word) => word.yMin > PAGE_HEIGHT - 260 && /^\d+$/.test(word.text));
/** Words inside the picture area: the numbers the answer version writes into the holes. */
const holeNumbers = (path: string, page: number) =>
  pdfWords(path, page).filter((word) => word.yMin > PAGE_HEIGHT - 672 && word.yMin < PAGE_HEIGHT - 312 && /^\d+$/.test(word.text));
const sortedNumbers = (words: { text: string }[]) => words.map((word) => Number(word.text)).sort((a, b) => a - b);
const oneToN = (n: number) => Array.from({ length: n }, (_, i) => i + 1);

const kitDefaults = { ...kitEnvironment };
let host: FixtureHost;
beforeAll(async () => {
  expect(defaultFontPath(), 'the prepared CJK font is missing: run `npm run prepare-font`').not.toBeNull();
  const picture = largePicture();
  // The test host has no picture for the "dove" page; every other address gets the large disc.
  host = await startFixtureHost((url) => (url.includes('/dove.png') ? null : picture));
});
afterAll(() => host.close());
beforeEach(() => {
  startFreshPage();
  waitPatientlyForPictures();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  configureKit({ raster: nodeRaster, pictureTimeoutMs: kitDefaults.pictureTimeoutMs, preloadTimeoutMs: kitDefaults.preloadTimeoutMs });
  vi.restoreAllMocks();
});

/** The sheet's own warnings, to tell a missing picture from a drawing fault when a check fails. */
const warningsSoFar = () => vi.mocked(console.warn).mock.calls.map((call) => String(call[0])).join('\n');

function sheet(request: Omit<SheetRequest, 'code'>) {
  return renderSheet({ code: 'find-piece', contentBase: host.base, ...request });
}

describe('find-the-pieces sheets', () => {
  it('seed 1 in the mix: six pages with the named pictures, each with its level in the sub-header', async () => {
    const { bytes, pageCount } = await sheet({ params: { seed: 1, topic: 'random', count: 6 } });
    const path = savePdf(bytes);
    expect(pageCount).toBe(6);
    const names = ['樱花', '公牛', '毛豆', '蜡烛', '夏至', '风筝'];
    names.forEach((name, p) => {
      const text = pdfText(path, p + 1);
      expect(text).toContain(`${name} · 中等（5 块）`);
      expect(text).toContain('找 碎 片');
      expect(text).toContain('看下方碎片的数字，把它写到原图对应的圆圈里');
      expect(text).toContain('看碎片编号 · 写到圆圈里');
      expect(sortedNumbers(rowNumbers(path, p + 1))).toEqual(oneToN(5));
    });
    expect(isIncompleteSheet(bytes)).toBe(false);
    // The task line's Chinese is drawn in ink, not as empty boxes: grey pixels along its baseline.
    const page = renderGrey(path, 1);
    expect(inkIn(page, { left: 150, top: PAGE_HEIGHT - 302, right: 445, bottom: PAGE_HEIGHT - 286 }, 200)).toBeGreaterThan(200);
  });

  it('the answer version writes each piece’s number into its hole; the pieces and their numbers stay as on the sheet', async () => {
    const params = { seed: 7, topic: 'fruits', count: 2, difficulty: 'hard' };
    const plain = savePdf((await sheet({ params })).bytes);
    const answer = savePdf((await sheet({ params, answer: true })).bytes);
    for (const page of [1, 2]) {
      expect(holeNumbers(plain, page)).toEqual([]);
      expect(sortedNumbers(rowNumbers(plain, page)), warningsSoFar()).toEqual(oneToN(7));
      expect(sortedNumbers(holeNumbers(answer, page))).toEqual(oneToN(7));
      expect(rowNumbers(answer, page), warningsSoFar()).toEqual(rowNumbers(plain, page));
      expect(pdfText(answer, page)).toContain('答案版（圆圈内已填入对应碎片编号）');
      // The row of pieces is the same picture on both versions, pixel for pixel.
      const [a, b] = [renderGrey(plain, page), renderGrey(answer, page)];
      const row = (grey: typeof a) => grey.pixels.subarray((PAGE_HEIGHT - 262) * grey.width, (PAGE_HEIGHT - 130) * grey.width);
      expect(Buffer.from(row(b)).equals(Buffer.from(row(a)))).toBe(true);
    }
  });

  it('shrinks an expert row of nine pieces evenly to 515 points, centred on the page', async () => {
    const path = savePdf((await sheet({ params: { seed: 2, topic: 'insects', difficulty: 'expert', count: 1 } })).bytes);
    const numbers = rowNumbers(path, 1).sort((a, b) => a.xMin - b.xMin);
    expect(numbers.map((word) => word.text)).toEqual(oneToN(9).map(String));
    const centres = numbers.map((word) => (word.xMin + word.xMax) / 2);
    const steps = centres.slice(1).map((c, i) => c - centres[i]);
    for (const step of steps) expect(step).toBeCloseTo(steps[0], 0);
    // Nine pieces of 2r at the picture's scale plus gaps would run past 515 points without the shrink.
    expect(centres[8] - centres[0]).toBeLessThan(515);
    expect((centres[0] + centres[8]) / 2).toBeCloseTo(297.5, 0);
  });

  it('a picture that cannot be had gives the failure text on its page, and the sheet is marked as not complete', async () => {
    const { bytes, pageCount } = await sheet({ params: { seed: 1, topic: 'birds', count: 3 } });
    const path = savePdf(bytes);
    expect(pageCount).toBe(3);
    expect(pdfText(path, 1)).toContain('（图片加载失败）'); // dove: the host has none
    expect(pdfText(path, 1)).not.toContain('看下方碎片的数字');
    expect(rowNumbers(path, 1)).toEqual([]);
    expect(pdfText(path, 2)).toContain('巨嘴鸟');
    expect(sortedNumbers(rowNumbers(path, 2))).toEqual(oneToN(5));
    expect(isIncompleteSheet(bytes)).toBe(true);
    startFreshPage();
    const english = savePdf((await sheet({ params: { seed: 1, topic: 'birds', count: 1 }, fontPath: null })).bytes);
    expect(pdfText(english, 1)).toContain('(image load failed)');
  });

  it('pieces that cannot be embedded keep their places and numbers, so the numbers still match the holes', async () => {
    // A canvas that hands back unreadable bytes for every small picture: the pieces, not the punched picture.
    configureKit({ raster: { ...nodeRaster, encodePng: async (image) => (image.width < 100 ? new Uint8Array([1, 2, 3]) : nodeRaster.encodePng(image)) } });
    const params = { seed: 4, topic: 'fruits', count: 1 };
    const { bytes } = await sheet({ params, answer: true });
    const path = savePdf(bytes);
    expect(sortedNumbers(rowNumbers(path, 1))).toEqual(oneToN(5));
    expect(sortedNumbers(holeNumbers(path, 1))).toEqual(oneToN(5));
    expect(isIncompleteSheet(bytes)).toBe(true);
    expect(console.warn).toHaveBeenCalledWith('[find-piece] embed_piece_failed slug=starfruit', expect.anything());
  });

  it('without the CJK font the sheet is in English and the Latin fonts only', async () => {
    const path = savePdf((await sheet({ params: { seed: 1, count: 2 }, fontPath: null, answer: true })).bytes);
    expect(pdfFonts(path).map((font) => font.name).sort()).toEqual(['Helvetica', 'Helvetica-Bold']);
    const text = pdfText(path, 1);
    for (const line of ['Find Pieces', 'medium (5)', "Write each piece's number into the matching circle", 'Answer key', 'Paxolune · Little pages, big joy']) expect(text).toContain(line);
    expect(text).not.toMatch(/[\u3400-\u9fff]/);
    expect(sortedNumbers(holeNumbers(path, 1))).toEqual(oneToN(5));
  });
});
