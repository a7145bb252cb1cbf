// The PDF renderer (pdf.js) parses documents in a worker. Its worker script is one of the
// application's own built assets; it is configured once, unless something configured it already.
// The renderer is loaded on first use so that Node tools that import the kit never load it.

import { RecycledWorkers } from './recycledWorkers';

type PdfJs = typeof import('pdfjs-dist');
type PdfWorker = InstanceType<PdfJs['PDFWorker']>;
type LoadedDocument = Awaited<ReturnType<PdfJs['getDocument']>['promise']>;
export type LoadedPdfDocument = LoadedDocument;
export type PdfRenderTask = ReturnType<Awaited<ReturnType<LoadedDocument['getPage']>>['render']>;

/**
 * Options every document is opened with.
 * - Pictures stay plain pixels until they reach the page: left to itself the renderer draws each
 *   picture into an OffscreenCanvas on its worker thread and hands it over as a bitmap, and in the
 *   desktop web view the accelerated canvases on that thread could crash the web process after an
 *   evening of previews.
 * - The standard fonts a sheet names come from the application's own copies (see standardFontFiles).
 */
function documentOptions(StandardFontFiles: unknown) {
  return { isOffscreenCanvasSupported: false, BinaryDataFactory: StandardFontFiles as object };
}

/** Documents one renderer worker parses before a fresh worker takes over (see recycledWorkers). */
const DOCUMENTS_PER_WORKER = 20;

let renderer: Promise<{ pdfjs: PdfJs; workers: RecycledWorkers<PdfWorker>; options: ReturnType<typeof documentOptions> }> | null = null;

function loadRenderer() {
  renderer ??= (async () => {
    const [pdfjs, workerScript, { StandardFontFiles }] = await Promise.all([
      import('pdfjs-dist'),
      import('pdfjs-dist/build/pdf.worker.min.mjs?url'),
      import('./standardFontFiles'),
    ]);
    if (!pdfjs.GlobalWorkerOptions.workerSrc) pdfjs.GlobalWorkerOptions.workerSrc = workerScript.default;
    const workers = new RecycledWorkers(() => new pdfjs.PDFWorker(), (worker) => worker.destroy(), DOCUMENTS_PER_WORKER);
    return { pdfjs, workers, options: documentOptions(StandardFontFiles) };
  })();
  return renderer;
}

export async function loadPdfRenderer(): Promise<PdfJs> {
  return (await loadRenderer()).pdfjs;
}

/**
 * Opens PDF bytes in the shared worker for the live preview. The renderer empties the buffer it
 * gets: pass a copy. Glyphs are drawn as outlines rather than through a web font: every preview is
 * a new document with its own font subset, and loading that subset as a web font took the desktop
 * web view several hundred milliseconds per preview, more than generating the sheet.
 */
export async function openPdfDocument(data: Uint8Array): Promise<LoadedDocument> {
  const { pdfjs, workers, options } = await loadRenderer();
  return workers.open((worker) => {
    const task = pdfjs.getDocument({ ...options, data, worker, disableFontFace: true });
    // The worker may end only after the document's release has been answered by it.
    const life = { released: false };
    const release = task.destroy.bind(task);
    task.destroy = () => release().finally(() => { life.released = true; });
    // Bytes that do not open leave nobody to let the document go.
    task.promise.catch(() => task.destroy());
    return { life, result: task.promise };
  });
}

/**
 * Opens PDF bytes for drawing every page once (PNG export, the web view's own print), in a worker
 * of its own that ends with the document. The renderer empties the buffer it gets: pass a copy.
 */
export async function openPdfForPageImages(data: Uint8Array): Promise<LoadedDocument> {
  const { pdfjs, options } = await loadRenderer();
  return pdfjs.getDocument({ ...options, data }).promise;
}
