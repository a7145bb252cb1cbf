import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { configureKit, resetKitEnvironment } from './environment';
import { loadCjkFont, resetCjkFontForTests, sheetFontkit } from './fonts';
import { resetWarmUpForTests, warmUpSheets } from './warmUp';

const FONT = new Uint8Array([0, 1, 0, 0, 0, 12, 0, 128, 0, 3, 0, 64, 1, 2]);

beforeEach(() => {
  resetKitEnvironment();
  resetCjkFontForTests();
  resetWarmUpForTests();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('warming up the sheets once the home page shows', () => {
  it('waits for idle time, then fetches and parses the font once and starts the renderer', async () => {
    const requests: string[] = [];
    configureKit({ fetch: async (address) => (requests.push(address), new Response(FONT)) });
    const parse = vi.spyOn(sheetFontkit, 'create').mockReturnValue({} as ReturnType<typeof sheetFontkit.create>);
    const idle: Array<() => void> = [];
    const startRenderer = vi.fn(async () => undefined);
    const drivers = { schedule: (work: () => void) => void idle.push(work), startRenderer };

    const warm = warmUpSheets(drivers);
    expect(warmUpSheets(drivers)).toBe(warm);
    await Promise.resolve();
    expect(requests).toEqual([]);
    expect(startRenderer).not.toHaveBeenCalled();

    idle.shift()!();
    await vi.waitFor(() => expect(idle).toHaveLength(1)); // the parse waits for the next idle moment
    expect(requests).toEqual(['/fonts/cjk.ttf']);
    expect(startRenderer).toHaveBeenCalledTimes(1);
    expect(parse).not.toHaveBeenCalled();
    idle.shift()!();
    await warm;
    expect(parse).toHaveBeenCalledTimes(1);
    expect(parse.mock.calls[0][0]).toBe(await loadCjkFont());
    // The first sheet finds the font loaded: no second request.
    expect(requests).toHaveLength(1);
  });

  it('without a font, or with a renderer that fails to start, it ends quietly', async () => {
    configureKit({ fetch: async () => new Response('missing', { status: 404 }) });
    const parse = vi.spyOn(sheetFontkit, 'create');
    await warmUpSheets({ schedule: (work) => work(), startRenderer: () => Promise.reject(new Error('no worker')) });
    expect(parse).not.toHaveBeenCalled();
    expect(await loadCjkFont()).toBeNull();
  });
});
