import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultFontPath, renderSheet, startFreshPage, type SheetRequest } from '../../scripts/sheetTool';
import { encodeRgbaPng } from '../../scripts/nodeRaster';
import { blankRaster } from '../../web/kit/raster';
import { pictureSheets } from '../../web/tools/pictures/sheets';
import { pdfFonts, pdfImageCount, pdfInfo, pdfText, savePdf } from './poppler';
import { hostileParams, nonFiniteNumbers, pageObjectCount, startFixtureHost, type FixtureHost } from './pictureSweep';
import { waitPatientlyForPictures } from './patience';
import { SWEEP_LIMIT_MS } from '../../web/testing/settle';

const SEEDS = 100;
let host: FixtureHost;

beforeAll(async () => {
  expect(defaultFontPath(), 'the prepared CJK font is missing: run `npm run prepare-font`').not.toBeNull();
  host = await startFixtureHost();
});
afterAll(() => host.close());
beforeEach(() => {
  waitPatientlyForPictures();
  startFreshPage();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

function sheet(request: SheetRequest) {
  return renderSheet({ contentBase: host.base, ...request });
}

type Mode = 'plain' | 'answer' | 'no font' | 'hostile';

describe.each(pictureSheets.map(([generator]) => generator))('sweep of $code', (generator) => {
  const modes: Mode[] = ['plain', 'no font', 'hostile', ...(generator.answerKey ? (['answer'] as const) : [])];
  const keys = Object.keys(generator.defaultParams).filter((key) => key !== 'seed');

  it.each(modes)('over %i seeds in %s mode: as many pages as counted, only finite numbers', async (mode) => {
    for (let seed = 1; seed <= SEEDS; seed++) {
      const request: SheetRequest = {
        code: generator.code,
        params: mode === 'hostile' ? hostileParams(seed, keys) : { seed },
        answer: mode === 'answer',
        fontPath: mode === 'no font' ? null : undefined,
      };
      const { bytes, pageCount } = await sheet(request);
      expect(pageObjectCount(bytes), `${generator.code} ${mode} seed ${seed}`).toBe(pageCount);
      expect(nonFiniteNumbers(bytes), `${generator.code} ${mode} seed ${seed}`).toEqual([]);
    }
  }, SWEEP_LIMIT_MS);
});

describe('picture sheets read back', () => {
  it('prints every sheet without the CJK font in the Latin fonts: pinyin without tone marks, no Chinese', async () => {
    for (const [generator] of pictureSheets) {
      const { bytes } = await sheet({ code: generator.code, params: { seed: 1 }, fontPath: null, name: '小明' });
      const path = savePdf(bytes);
      expect(pdfFonts(path).map((font) => font.name).sort(), generator.code).toEqual(['Helvetica', 'Helvetica-Bold']);
      expect(pdfText(path, 1), generator.code).not.toMatch(/[\u3400-\u9fff]/);
    }
    const cards = savePdf((await sheet({ code: 'flashcard', params: { theme: 'animal', seed: 1 }, fontPath: null })).bytes);
    const text = pdfText(cards, 1);
    expect(text).toContain('Animals (emoji)');
    expect(text).toContain('qing wa'); // 青蛙 qīng wā
    expect(text).toContain('hu li'); // 狐狸 hú li: no tone mark even where the Latin font has the letter
    expect(text).toContain('Frog');
  });

  it('keeps a title emoji the font cannot draw out of the page text', async () => {
    const path = savePdf((await sheet({ code: 'flashcard', params: { theme: 'country-flags', seed: 1 } })).bytes);
    const text = pdfText(path, 1);
    expect(text).toContain('国旗');
    expect(text).not.toContain('🏴');
    expect(pdfText(savePdf((await sheet({ code: 'coloring', params: { seed: 1 } })).bytes), 1)).toContain('拿起彩笔，给它涂上你最喜欢的颜色吧');
  });

  it('titles a picture-style coloring page with its picture and decorates it from the page seed', async () => {
    const { bytes, pageCount } = await sheet({ code: 'coloring', params: { style: 'picture', picturePerPage: 2, count: 5, seed: 3 } });
    const path = savePdf(bytes);
    expect(pageCount).toBe(3);
    expect(pdfText(path, 1)).toMatch(/主题：.+本页 2 图/);
    expect(pdfText(path, 3)).toMatch(/主题：.+复杂度：/);
    expect(pdfImageCount(path, 1)).toBeGreaterThanOrEqual(4); // two pictures and the title's two
  });

  it('reproduces the seeded texts of the sheets', async () => {
    const coloring = savePdf((await sheet({ code: 'coloring', params: { seed: 1 } })).bytes);
    expect(pdfText(coloring, 1)).toContain('主题：公主与城堡');
    expect(pdfText(coloring, 2)).toContain('主题：皎月之夜');
    const trace = savePdf((await sheet({ code: 'color-trace', params: { seed: 1, topic: 'flowers', count: 3 } })).bytes);
    expect(['枫叶', '仙人掌', '木槿'].map((name, i) => pdfText(trace, i + 1).includes(name))).toEqual([true, true, true]);
    const cutout = savePdf((await sheet({ code: 'cutout', params: { seed: 1 } })).bytes);
    expect(pdfText(cutout, 1)).toContain('剪一剪 · 美味食物');
    expect(pdfInfo(savePdf((await sheet({ code: 'peekaboo', params: { topic: 'small-pets', count: 4 } })).bytes)).Pages).toBe('2');
  });
});

describe('cutting lines', () => {
  it('follow the picture where it has an outline and fall back to a rectangle where it has none', async () => {
    const warn = vi.spyOn(console, 'warn');
    const info = vi.spyOn(console, 'info');
    warn.mockClear();
    info.mockClear();
    await sheet({ code: 'cutout', params: { seed: 1, topic: 'food', perPage: 2, count: 1 } });
    expect(info.mock.calls.filter(([line]) => String(line).startsWith('[cutout] outline_v2'))).toHaveLength(2);
    expect(warn.mock.calls.some(([line]) => String(line).startsWith('[cutout] outline_fallback_rect'))).toBe(false);

    // A host whose pictures are fully transparent: no contour, dashed rectangles instead.
    const transparent = encodeRgbaPng(blankRaster(32, 32));
    const blank = await startFixtureHost(() => transparent);
    try {
      startFreshPage();
      await renderSheet({ code: 'cutout', params: { seed: 1, topic: 'food', perPage: 2, count: 1 }, contentBase: blank.base });
      expect(warn.mock.calls.filter(([line]) => String(line).startsWith('[cutout] outline_fallback_rect'))).toHaveLength(2);
    } finally {
      await blank.close();
    }
  });
});
