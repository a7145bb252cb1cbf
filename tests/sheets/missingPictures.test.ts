import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { configureKit } from '../../web/kit/environment';
import { generatorRegistry } from '../../web/tools';
import { renderSheet, startFreshPage } from '../../scripts/sheetTool';
import { pdfImageCount, savePdf } from './poppler';
import { fixturePicture, listenForPictures, startFixtureHost, type FixtureHost } from './pictureSweep';
import { waitPatientlyForPictures } from './patience';
import { SWEEP_LIMIT_MS } from '../../web/testing/settle';

const picture = fixturePicture();
let host: FixtureHost | null = null;

beforeEach(() => {
  waitPatientlyForPictures();
  startFreshPage();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(async () => {
  await host?.close();
  host = null;
});

/**
 * A picture host that holds every answer until the sheet's preload has given up on it: whatever
 * the machine's speed, the pictures come after the preload's deadline.
 */
async function hostAnsweringAfterThePreload(): Promise<{ base: string; close(): Promise<void> }> {
  const held: Array<() => void> = [];
  let released = false;
  const server = createServer((_req: IncomingMessage, res: ServerResponse) => {
    const answer = () => res.writeHead(200, { 'Content-Type': 'image/png' }).end(Buffer.from(picture));
    if (released) answer();
    else held.push(answer);
  });
  const warn = console.warn as unknown as ReturnType<typeof vi.fn>;
  warn.mockImplementation((...args: unknown[]) => {
    if (String(args[0]).includes('preload_timeout')) {
      released = true;
      for (const answer of held.splice(0)) answer();
    }
  });
  const base = await listenForPictures(server);
  return { base, close: () => new Promise<void>((done) => server.close(() => done())) };
}

describe('a sheet and the pictures it needs', () => {
  it('draws the pictures that arrive after the preload gave up: nothing left out, nothing marked missing', async () => {
    const fast = await startFixtureHost();
    host = fast;
    const whole = await renderSheet({ code: 'spot-diff', params: { seed: 1 }, contentBase: fast.base });
    expect(whole.incomplete).toBe(false);
    const wholePictures = pdfImageCount(savePdf(whole.bytes, 'spot-diff-fast'));

    startFreshPage();
    const slow = await hostAnsweringAfterThePreload();
    try {
      // The preload runs out at once; each request keeps no limit, as a slow but living host needs.
      configureKit({ preloadTimeoutMs: 1, pictureTimeoutMs: Infinity });
      const late = await renderSheet({ code: 'spot-diff', params: { seed: 1 }, contentBase: slow.base });
      expect(console.warn).toHaveBeenCalledWith(expect.stringContaining('preload_timeout'));
      expect(late.incomplete).toBe(false);
      expect(pdfImageCount(savePdf(late.bytes, 'spot-diff-late'))).toBe(wholePictures);
    } finally {
      await slow.close();
    }
  }, SWEEP_LIMIT_MS);

  it('marks incomplete every sheet a missing picture leaves short, and no sheet whose missing pictures only decorate', async () => {
    // Every picture answers "not here"; the outlines of the coloring pictures are still served.
    host = await startFixtureHost(() => null);
    const incomplete: string[] = [];
    for (const code of generatorRegistry.keys()) {
      startFreshPage();
      const result = await renderSheet({ code, params: { seed: 3 }, contentBase: host.base });
      if (result.incomplete) incomplete.push(code);
    }
    const whole = [...generatorRegistry.keys()].filter((code) => !incomplete.includes(code));
    // Their pictures frame the page or mark a maze's ends: the page is still done with a pencil.
    // (Pinyin's default kind draws no word pictures; coloring's line pictures are outlines.)
    expect(whole.sort()).toEqual(['arithmetic', 'coloring', 'dot', 'grid-merge', 'maze', 'pinyin', 'sudoku', 'tracing']);
  }, SWEEP_LIMIT_MS);
});
