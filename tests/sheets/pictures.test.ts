import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultFontPath, renderSheet, startFreshPage, type SheetRequest } from '../../scripts/sheetTool';
import { pictureSheets } from '../../web/tools/pictures/sheets';
import { pdfFonts, pdfImageCount, pdfInfo, pdfText, savePdf } from './poppler';
import { hostileParams, nonFiniteNumbers, pageObjectCount, startFixtureHost, type FixtureHost } from './sweep';

const SEEDS = 100;
let host: FixtureHost;

beforeAll(async () => {
  expect(defaultFontPath(), 'the prepared CJK font is missing: run `npm run prepare-font`').not.toBeNull();
  host = await startFixtureHost();
});
afterAll(() => host.close());
beforeEach(() => {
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
  }, 240_000);
});
