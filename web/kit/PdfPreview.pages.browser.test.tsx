// Turning pages of the preview and the badge of a change: a page turn draws from the document
// already made for these parameters, and "刷新中…" shows from the very change.
import { PDFDocument, rgb } from 'pdf-lib';
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GenerateOptions, GeneratorParams } from './generator';
import { PdfPreview } from './PdfPreview';
import { SETTLE_LIMIT_MS } from '../testing/settle';

let host: HTMLDivElement;
let root: Root;

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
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

async function until(condition: () => boolean, timeoutMs = SETTLE_LIMIT_MS): Promise<void> {
  const start = performance.now();
  while (!condition()) {
    if (performance.now() - start > timeoutMs) throw new Error('condition not met in time');
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

const canvas = () => host.querySelector('canvas')!;
const badge = () => [...host.querySelectorAll('div')].find((el) => el.textContent === '刷新中…');

// Page colours: red, green, blue, …, so the canvas's centre tells which page is drawn.
const PAGE_COLOURS: Array<[number, number, number]> = [
  [1, 0, 0],
  [0, 0.8, 0],
  [0, 0, 1],
  [1, 0.8, 0],
];

/** The colour at the canvas centre as the page index it was painted with, or -1. */
function shownPage(): number {
  const c = canvas();
  if (c.width === 0) return -1;
  const [r, g, b] = c.getContext('2d')!.getImageData(c.width >> 1, c.height >> 1, 1, 1).data;
  return PAGE_COLOURS.findIndex(([pr, pg, pb]) => Math.abs(pr * 255 - r) < 40 && Math.abs(pg * 255 - g) < 40 && Math.abs(pb * 255 - b) < 40);
}

type Generate = (params: GeneratorParams, options: GenerateOptions) => Promise<Uint8Array>;

/** A sheet of `pages` pages, each filled with its colour; counts its calls. */
function colouredSheets() {
  const calls: GeneratorParams[] = [];
  const generate: Generate = async (params) => {
    calls.push(params);
    const doc = await PDFDocument.create();
    for (let i = 0; i < Number(params.pages); i++) {
      const [r, g, b] = PAGE_COLOURS[i];
      doc.addPage([595, 842]).drawRectangle({ x: 0, y: 0, width: 595, height: 842, color: rgb(r, g, b) });
    }
    return doc.save();
  };
  return { calls, generate };
}

function show(generatePdf: Generate, params: GeneratorParams, page: number, debounceMs = 350) {
  flushSync(() => root.render(<PdfPreview generatePdf={generatePdf} params={params} page={page} debounceMs={debounceMs} />));
}

describe('turning pages of the preview', () => {
  it('draws each page from the document already made, without making the sheet again', async () => {
    const { calls, generate } = colouredSheets();
    const params = { pages: 4, seed: 7 };
    show(generate, params, 1);
    await until(() => !badge() && shownPage() === 0);

    for (const page of [2, 4, 3, 1, 9]) {
      // A new but equal parameter object is the same sheet.
      show(generate, { ...params }, page);
      expect(badge()).toBeUndefined();
      await until(() => shownPage() === Math.min(page, 4) - 1);
      // The box names the page its canvas holds, for those who cannot read the pixels.
      expect((host.querySelector('[data-testid=pdf-preview]') as HTMLElement).dataset.drawnPage).toBe(String(Math.min(page, 4)));
    }
    expect(calls).toHaveLength(1);

    // A change of the parameters makes the sheet again, once, and keeps the page asked for.
    show(generate, { pages: 3, seed: 8 }, 2);
    await until(() => !badge() && calls.length === 2);
    await until(() => shownPage() === 1);
  });

  it('a page turned while the sheet is being made is the page that sheet shows', async () => {
    const { calls, generate } = colouredSheets();
    show(generate, { pages: 3 }, 1);
    show(generate, { pages: 3 }, 3);
    await until(() => !badge() && shownPage() === 2);
    expect(calls).toHaveLength(1);
  });
});

describe('drawing while the display makes no frames', () => {
  it('still draws the page on show, and with it clears the badge', async () => {
    // A window that is covered or busy compositing gives no frames for a while: the page asked
    // for must not wait on them.
    const held: FrameRequestCallback[] = [];
    vi.spyOn(window, 'requestAnimationFrame').mockImplementation((callback) => held.push(callback));
    const { generate } = colouredSheets();
    show(generate, { pages: 3, seed: 1 }, 2, 0);
    await until(() => shownPage() === 1);
    expect(badge()).toBeUndefined();
  });
});

describe('the badge of a change', () => {
  it('shows "刷新中…" from the change itself, long before the calm period is over', async () => {
    const { calls, generate } = colouredSheets();
    show(generate, { pages: 1, seed: 1 }, 1, 0);
    await until(() => !badge() && shownPage() === 0);

    // A calm period that cannot end during this test: the badge cannot come from a generation.
    show(generate, { pages: 1, seed: 2 }, 1, 3_600_000);
    expect(badge()).toBeDefined();
    expect(calls).toHaveLength(1);
  });

  it('clears the badge when the sheet fails, and the failure shows over the box', async () => {
    show(() => Promise.reject(new Error('writer broke')), { a: 1 }, 1, 0);
    await until(() => host.textContent?.includes('预览出错：writer broke') ?? false);
    expect(badge()).toBeUndefined();
  });
});
