// Runs inside Chromium: generatePdf of the default arithmetic sheet, and the time from a parameter
// change to the preview canvas drawn. Results land in window.__benchResult for the driver.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { PdfPreview } from '../web/kit/PdfPreview';
import { arithmeticGenerator } from '../web/tools/numbers/arithmetic';
import { openPdfDocument } from '../web/kit/pdfRenderer';
import { median } from './median';

const RUNS = 15;
const CHANGES = 8;
// About the width of the drawer's preview column, in CSS pixels.
const PREVIEW_WIDTH = 560;

declare global {
  interface Window {
    __benchResult?: Record<string, number> | { error: string };
  }
}

function badgeShown(host: HTMLElement): boolean {
  return [...host.querySelectorAll('div')].some((el) => el.textContent === '刷新中…');
}

function waitFor(condition: () => boolean): Promise<void> {
  return new Promise((resolve) => {
    const check = () => (condition() ? resolve() : requestAnimationFrame(check));
    check();
  });
}

async function run() {
  console.info = () => {};
  const generate = arithmeticGenerator.generatePdf;
  const params = { ...arithmeticGenerator.defaultParams };
  let start = performance.now();
  let bytes = await generate(params, {});
  const firstSheet = performance.now() - start;
  const times: number[] = [];
  for (let i = 0; i < RUNS; i++) {
    start = performance.now();
    bytes = await generate(params, {});
    times.push(performance.now() - start);
  }

  // The preview's half of a change: open the sheet in the renderer and draw its first page as
  // wide as the drawer's preview.
  const toDrawn: number[] = [];
  const canvas = document.createElement('canvas');
  for (let i = 0; i < RUNS; i++) {
    start = performance.now();
    const opened = await openPdfDocument(bytes.slice());
    const first = await opened.getPage(1);
    const unscaled = first.getViewport({ scale: 1 });
    const viewport = first.getViewport({ scale: (PREVIEW_WIDTH / unscaled.width) * (window.devicePixelRatio || 1) });
    canvas.width = Math.ceil(viewport.width);
    canvas.height = Math.ceil(viewport.height);
    await first.render({ canvas, canvasContext: canvas.getContext('2d')!, viewport }).promise;
    toDrawn.push(performance.now() - start);
    await opened.destroy();
  }

  const host = document.getElementById('preview')!;
  const root = createRoot(host);
  const show = (seed: number) =>
    flushSync(() => root.render(<PdfPreview generatePdf={generate} params={{ ...params, seed }} page={1} />));
  show(1);
  await waitFor(() => !badgeShown(host));
  const changes: number[] = [];
  for (let seed = 2; seed < 2 + CHANGES; seed++) {
    const changedAt = performance.now();
    show(seed);
    await waitFor(() => badgeShown(host));
    await waitFor(() => !badgeShown(host));
    changes.push(performance.now() - changedAt);
  }
  root.unmount();
  return { generateMedian: median(times), openAndDrawMedian: median(toDrawn), firstSheet, size: bytes.length, changeToCanvasMedian: median(changes) };
}

run().then(
  (result) => (window.__benchResult = result),
  (error) => (window.__benchResult = { error: String(error) }),
);
