import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderSheet, startFreshPage, type SheetRequest } from '../../scripts/sheetTool';
import { waitPatientlyForPictures } from './patience';
import { puzzleSheets } from '../../web/tools/puzzles/sheets';
import { hostileParams, nonFiniteNumbers, pageObjectCount, startFixtureHost, type FixtureHost } from './pictureSweep';
import { HOSTILE_PARAMS, savedParams } from './sweep';
import { SWEEP_LIMIT_MS } from '../../web/testing/settle';

// Every puzzle sheet over many seeds in every mode, and with saved parameters no panel writes: as
// many pages as the generator reports, and nothing but finite numbers in the drawing.

const SEEDS = 12;
/** Saved values that once made a sheet hang, divide by zero or draw NaN sizes. */
const PUZZLE_HOSTILE: readonly Record<string, unknown>[] = [
  ...HOSTILE_PARAMS,
  { perPage: 0 },
  { perPage: null, count: 7 },
  { count: 0 },
  { size: 7, shape: 'blob', difficulty: 'insane', boards: 'x', layout: 'grid', topology: 'torus', algorithm: 'magic' },
  { size: '9', difficulty: 'hard', perPage: 4, count: 1e6 },
];

let host: FixtureHost;
beforeAll(async () => {
  host = await startFixtureHost();
});
afterAll(() => host.close());
beforeEach(() => {
  startFreshPage();
  waitPatientlyForPictures();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

type Mode = 'plain' | 'answer' | 'no font' | 'hostile';

describe.each(puzzleSheets.map(([generator]) => generator))('sweep of $code', (generator) => {
  const keys = Object.keys(generator.defaultParams).filter((key) => key !== 'seed');
  const modes: Mode[] = ['plain', 'no font', 'hostile', ...(generator.answerKey ? (['answer'] as const) : [])];

  async function expectSound(request: SheetRequest, label: string) {
    const { bytes, pageCount } = await renderSheet({ contentBase: host.base, ...request });
    expect(pageCount, label).toBe(generator.getPageCount(savedParams(generator, (request.params ?? {}) as Record<string, unknown>)));
    expect(pageObjectCount(bytes), label).toBe(pageCount);
    expect(nonFiniteNumbers(bytes), label).toEqual([]);
  }

  it.each(modes)(`over ${SEEDS} seeds in %s mode`, async (mode) => {
    for (let seed = 1; seed <= SEEDS; seed++) {
      const params = mode === 'hostile' ? hostileParams(seed, keys) : { seed };
      await expectSound({ code: generator.code, params, answer: mode === 'answer', fontPath: mode === 'no font' ? null : undefined }, `${mode} seed ${seed}`);
    }
  }, SWEEP_LIMIT_MS);

  it('with saved parameters no panel writes', async () => {
    for (const raw of PUZZLE_HOSTILE) await expectSound({ code: generator.code, params: raw }, JSON.stringify(raw));
  }, SWEEP_LIMIT_MS);
});
