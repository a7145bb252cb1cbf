import { PDFDocument } from 'pdf-lib';
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import fontUrl from '../../build-cache/public/fonts/cjk.ttf?url';
import { arithmeticGenerator } from '../tools/numbers/arithmetic';
import { configureKit, resetKitEnvironment } from './environment';
import type { GenerateOptions, GeneratorParams } from './generator';
import { PdfPreview } from './PdfPreview';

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
  root.unmount();
  host.remove();
  vi.restoreAllMocks();
});

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(condition: () => boolean, timeoutMs = 10_000): Promise<void> {
  const start = performance.now();
  while (!condition()) {
    if (performance.now() - start > timeoutMs) throw new Error('condition not met in time');
    await sleep(10);
  }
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

describe('PdfPreview', () => {
  it('draws page 1 of the arithmetic sheet into its canvas after the calm period', async () => {
    const calls: { at: number; options: GenerateOptions }[] = [];
    const generate: Generate = (params, options) => {
      calls.push({ at: performance.now(), options });
      return arithmeticGenerator.generatePdf(params, options);
    };
    const shownAt = performance.now();
    show(generate, { ...arithmeticGenerator.defaultParams });
    expect(badge()).toBeDefined();
    await until(() => calls.length === 1 && !badge());
    expect(calls[0].at - shownAt).toBeGreaterThanOrEqual(340);
    expect(calls[0].options).toEqual({}); // a preview never stamps
    const ratio = window.devicePixelRatio || 1;
    expect(canvas().width).toBe(Math.ceil(240 * ratio));
    expect(canvas().height).toBe(Math.ceil((240 * 842) / 595 * ratio));
    expect(canvas().style.width).toBe('240px');
    expect(inkShare()).toBeGreaterThan(0.01);
  });

  it('makes one sheet for two changes 200 ms apart, 350 ms after the second', async () => {
    const calls: { at: number; seed: unknown }[] = [];
    const generate: Generate = (params, options) => {
      calls.push({ at: performance.now(), seed: params.seed });
      return arithmeticGenerator.generatePdf(params, options);
    };
    const base = { ...arithmeticGenerator.defaultParams, pages: 1 };
    show(generate, { ...base, seed: 1 });
    await until(() => calls.length === 1 && !badge());

    show(generate, { ...base, seed: 2 });
    await sleep(200);
    const secondChangeAt = performance.now();
    show(generate, { ...base, seed: 3 });
    await until(() => calls.length === 2 && !badge());
    await sleep(500);
    expect(calls.map((call) => call.seed)).toEqual([1, 3]);
    expect(calls[1].at - secondChangeAt).toBeGreaterThanOrEqual(340);
  });

  it('draws the newer sheet when a change arrives while the older one is still being made', async () => {
    // The older sheet is portrait and slow, the newer one landscape and quick: the canvas shape
    // tells which one was drawn last.
    const sheet = async (size: [number, number]) => {
      const doc = await PDFDocument.create();
      doc.addPage(size).drawCircle({ x: 100, y: 100, size: 50 });
      return doc.save();
    };
    const generate: Generate = async (params) => {
      if (params.slow) {
        await sleep(900);
        return sheet([595, 842]);
      }
      return sheet([842, 595]);
    };
    show(generate, { slow: true });
    await sleep(500); // the slow sheet is now being made
    show(generate, { slow: false });
    await until(() => !badge() && canvas().width > 0);
    await sleep(900); // the slow one finishes now and must not draw
    expect(canvas().width).toBeGreaterThan(canvas().height);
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
});
