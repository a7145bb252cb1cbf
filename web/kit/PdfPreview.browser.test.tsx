import { PDFDocument } from 'pdf-lib';
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import fontUrl from '../../build-cache/public/fonts/cjk.ttf?url';
import { arithmeticGenerator } from '../tools/numbers/arithmetic';
import { configureKit, resetKitEnvironment } from './environment';
import type { GenerateOptions, GeneratorParams } from './generator';
import { markIncompleteSheet } from './incompleteSheets';
import { PdfPreview } from './PdfPreview';
import { SETTLE_LIMIT_MS } from '../testing/settle';

let host: HTMLDivElement;
let root: Root;

beforeEach(() => {
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  resetKitEnvironment();
  // The real font from the build cache; no content host in tests: pictures are simply missing.
  configureKit({
    fontUrl,
    fetch: (address, init) =>
      address === fontUrl ? fetch(address, init) : Promise.resolve(new Response('', { status: 404 })),
  });
  host = document.createElement('div');
  host.style.width = '240px';
  document.body.append(host);
  root = createRoot(host);
});

afterEach(() => {
  vi.useRealTimers();
  root.unmount();
  host.remove();
  vi.restoreAllMocks();
});

// Kept before any test fakes the clock: waiting for the preview to draw uses the real one.
const realSetTimeout = window.setTimeout.bind(window);

/** Waits for the preview to reach a state; the bound only catches a hang. */
async function until(condition: () => boolean): Promise<void> {
  const start = performance.now();
  while (!condition()) {
    if (performance.now() - start > SETTLE_LIMIT_MS) throw new Error('condition not met in time');
    await new Promise((resolve) => realSetTimeout(resolve, 10));
  }
}

/** A promise with its resolve handle, so a test decides when a sheet is finished. */
function deferred<T>() {
  let resolve: (value: T) => void = () => {};
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

async function oneCircleSheet(size: [number, number]): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  doc.addPage(size).drawCircle({ x: 100, y: 100, size: 50 });
  return doc.save();
}

const canvas = () => host.querySelector('canvas')!;
const badge = () => [...host.querySelectorAll('div')].find((el) => el.textContent === '刷新中…');

/** Share of canvas pixels that are not white: a drawn sheet has ink, an empty canvas none. */
function inkShare(): number {
  const c = canvas();
  const data = c.getContext('2d')!.getImageData(0, 0, c.width, c.height).data;
  let ink = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i + 3] > 0 && data[i] + data[i + 1] + data[i + 2] < 600) ink++;
  return ink / (data.length / 4);
}

type Generate = (params: GeneratorParams, options: GenerateOptions) => Promise<Uint8Array>;

function show(generatePdf: Generate, params: GeneratorParams, page = 1) {
  // Committed at once, so that each call is one change at a known moment.
  flushSync(() => root.render(<PdfPreview generatePdf={generatePdf} params={params} page={page} />));
}

// The calm period is checked on a fake clock: only setTimeout and clearTimeout are faked, and
// only while the preview waits; the sheet itself is made and drawn on the real clock.
const fakeClock = () => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });

describe('PdfPreview', () => {
  it('makes the sheet once the parameters have been calm for 350 ms, and draws page 1 into its canvas', async () => {
    // The arithmetic sheet with the real font, made first on the real clock (a cold browser
    // takes a while to load the font; nothing here depends on how long).
    const sheet = await arithmeticGenerator.generatePdf({ ...arithmeticGenerator.defaultParams }, {});
    const made = deferred<Uint8Array>();
    const generate = vi.fn<Generate>(() => made.promise);

    fakeClock();
    show(generate, { ...arithmeticGenerator.defaultParams });
    expect(badge()).toBeDefined();
    vi.advanceTimersByTime(349);
    expect(generate).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(generate).toHaveBeenCalledOnce();
    expect(generate.mock.calls[0][1]).toEqual({}); // a preview never stamps
    vi.useRealTimers();

    made.resolve(sheet);
    await until(() => !badge() && canvas().width > 0);
    const ratio = window.devicePixelRatio || 1;
    expect(canvas().width).toBe(Math.ceil(240 * ratio));
    expect(canvas().height).toBe(Math.ceil((240 * 842) / 595 * ratio));
    expect(canvas().style.width).toBe('240px');
    expect(inkShare()).toBeGreaterThan(0.01);
  });

  it('makes one sheet for two changes 200 ms apart, 350 ms after the second', async () => {
    const sheet = await oneCircleSheet([595, 842]);
    const generate = vi.fn<Generate>(async () => sheet);
    const seeds = () => generate.mock.calls.map(([params]) => params.seed);

    fakeClock();
    show(generate, { seed: 1 });
    vi.advanceTimersByTime(350);
    expect(seeds()).toEqual([1]);

    show(generate, { seed: 2 });
    vi.advanceTimersByTime(200);
    show(generate, { seed: 3 });
    vi.advanceTimersByTime(349);
    expect(seeds()).toEqual([1]);
    vi.advanceTimersByTime(1);
    expect(seeds()).toEqual([1, 3]);
    vi.advanceTimersByTime(5_000);
    expect(seeds()).toEqual([1, 3]);
    vi.useRealTimers();
  });

  it('draws the newer sheet when a change arrives while the older one is still being made', async () => {
    // The older sheet is portrait and held back, the newer ones landscape: the shape of every
    // drawing tells which sheet it was.
    const [portrait, landscape, wide] = await Promise.all([
      oneCircleSheet([595, 842]),
      oneCircleSheet([842, 595]),
      oneCircleSheet([842, 300]),
    ]);
    const older = deferred<Uint8Array>();
    const generate = vi.fn<Generate>((params) =>
      params.sheet === 'older' ? older.promise : Promise.resolve(params.sheet === 'wide' ? wide : landscape),
    );
    show(generate, { sheet: 'older' });
    await until(() => generate.mock.calls.length === 1); // the older sheet is now being made
    const drawn: string[] = [];
    new MutationObserver(() => {
      const { width, height } = canvas().style;
      drawn.push(parseFloat(width) > parseFloat(height) ? 'landscape' : 'portrait');
    }).observe(canvas(), { attributes: true, attributeFilter: ['style'] });

    show(generate, { sheet: 'newer' });
    await until(() => !badge() && drawn.length > 0);
    expect(canvas().width).toBeGreaterThan(canvas().height);

    // The older sheet is finished now. Had it gone on to draw, it would have done so before a
    // sheet asked for after it: once that one is on the canvas, the older one is known to be out.
    older.resolve(portrait);
    show(generate, { sheet: 'wide' });
    await until(() => !badge() && canvas().width > 2 * canvas().height);
    expect(drawn).not.toContain('portrait');
  });

  it('shows the failure over the box and clamps the page to the document', async () => {
    show(() => Promise.reject(new Error('writer broke')), { a: 1 });
    await until(() => host.textContent?.includes('预览出错：writer broke') ?? false);

    const twoPages: Generate = async () => {
      const doc = await PDFDocument.create();
      doc.addPage([595, 842]);
      doc.addPage([842, 595]);
      return doc.save();
    };
    show(twoPages, { a: 2 }, 9);
    await until(() => !badge() && !host.textContent?.includes('预览出错'));
    expect(canvas().width).toBeGreaterThan(canvas().height); // the last page, landscape
  });

  it('says when the sheet on show lacks pictures, and makes it again when asked', async () => {
    let missing = true;
    const generate = vi.fn(async () => {
      const bytes = await oneCircleSheet([595, 842]);
      return missing ? markIncompleteSheet(bytes) : bytes;
    });
    show(generate, { a: 3 });
    await until(() => host.textContent?.includes('部分图片未能载入') ?? false);
    expect(generate).toHaveBeenCalledTimes(1);

    missing = false;
    const again = [...host.querySelectorAll('button')].find((button) => button.textContent === '重新载入')!;
    again.click();
    await until(() => generate.mock.calls.length === 2 && !badge());
    expect(host.textContent).not.toContain('部分图片未能载入');
  });
});
