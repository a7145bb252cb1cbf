// The PDF renderer (pdf.js) parses documents in a worker. Its worker script is one of the
// application's own built assets; it is configured once, unless something configured it already.
// The renderer is loaded on first use so that Node tools that import the kit never load it.

type PdfJs = typeof import('pdfjs-dist');

let renderer: Promise<PdfJs> | null = null;

export function loadPdfRenderer(): Promise<PdfJs> {
  renderer ??= (async () => {
    const [pdfjs, worker] = await Promise.all([import('pdfjs-dist'), import('pdfjs-dist/build/pdf.worker.min.mjs?url')]);
    if (!pdfjs.GlobalWorkerOptions.workerSrc) pdfjs.GlobalWorkerOptions.workerSrc = worker.default;
    return pdfjs;
  })();
  return renderer;
}
