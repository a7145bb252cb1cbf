import { useEffect, useRef, useState } from 'react';
import type { GenerateOptions, GeneratorParams } from './generator';
import { isIncompleteSheet } from './incompleteSheets';
import { openPdfDocument, type LoadedPdfDocument, type PdfRenderTask } from './pdfRenderer';

export interface PdfPreviewProps {
  generatePdf: (params: GeneratorParams, options: GenerateOptions) => Promise<Uint8Array>;
  params: GeneratorParams;
  /** 1-based page to show; clamped to the document. */
  page: number;
  /** Aspect ratio of the box as CSS text. */
  ratio?: string;
  debounceMs?: number;
}

const FALLBACK_WIDTH = 240;

function messageOf(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

/**
 * One page of the sheet as it will print. The sheet is regenerated only after the parameters
 * have been calm for a moment, so dragging a slider makes one sheet, not dozens; an attempt
 * overtaken by a newer change never touches the canvas or the state again. The document made for
 * the current parameters stays open, so turning pages only draws another page of it.
 */
export function PdfPreview({ generatePdf, params, page, ratio = '210/297', debounceMs = 350 }: PdfPreviewProps) {
  const canvasRef = useRef<HTMLCanvasElement | null>(null);
  const boxRef = useRef<HTMLDivElement | null>(null);
  const paramsKey = JSON.stringify(params);
  // The parameters whose attempt has finished (drawn or failed); until then the badge shows, from
  // the very render that brought the change.
  const [settledKey, setSettledKey] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  // Whether the sheet on show lacks pictures; asking again makes the sheet anew (its preload asks
  // the host once more for what failed).
  const [incomplete, setIncomplete] = useState(false);
  const [attempts, setAttempts] = useState(0);
  const loading = settledKey !== paramsKey;
  // The latest values for the timer and the drawing, without making them triggers of a new attempt.
  const latest = useRef({ generatePdf, params, page });
  latest.current = { generatePdf, params, page };
  const made = useRef<{ key: string; document: LoadedPdfDocument } | null>(null);
  const drawing = useRef<{ ticket: number; task: PdfRenderTask | null }>({ ticket: 0, task: null });

  /** Stops the drawing on the canvas, if any, and waits until it has stopped touching it. */
  async function releaseCanvas(): Promise<void> {
    const running = drawing.current.task;
    if (!running) return;
    running.cancel();
    await running.promise.catch(() => undefined);
    if (drawing.current.task === running) drawing.current.task = null;
  }

  /** Draws a page of the document; only the newest call writes to the canvas. */
  async function drawPage(document: LoadedPdfDocument, wanted: number, stillWanted: () => boolean): Promise<boolean> {
    const ticket = ++drawing.current.ticket;
    const current = () => ticket === drawing.current.ticket && stillWanted();
    const pageNumber = Math.min(Math.max(1, Math.trunc(wanted) || 1), document.numPages);
    const pdfPage = await document.getPage(pageNumber);
    const canvas = canvasRef.current;
    if (!current() || !canvas) return false;
    const context = canvas.getContext('2d');
    if (!context) return false;
    // A drawing still running on this canvas gives way to this one, and lets go of the canvas
    // before this one resizes it or draws.
    await releaseCanvas();
    if (!current()) return false;
    const ratioOfDevice = window.devicePixelRatio || 1;
    const targetWidth = canvas.parentElement?.clientWidth || FALLBACK_WIDTH;
    const unscaled = pdfPage.getViewport({ scale: 1 });
    const viewport = pdfPage.getViewport({ scale: (targetWidth / unscaled.width) * ratioOfDevice });
    canvas.width = Math.ceil(viewport.width);
    canvas.height = Math.ceil(viewport.height);
    canvas.style.width = `${viewport.width / ratioOfDevice}px`;
    canvas.style.height = `${viewport.height / ratioOfDevice}px`;
    context.clearRect(0, 0, canvas.width, canvas.height);
    const task = pdfPage.render({ canvas, canvasContext: context, viewport });
    drawing.current.task = task;
    try {
      await task.promise;
    } catch (failure) {
      // Cancelled by a newer drawing: that one reports for the canvas.
      if (!current()) return false;
      throw failure;
    } finally {
      if (drawing.current.task === task) drawing.current.task = null;
    }
    if (!current()) return false;
    // Which page the canvas holds and how many drawings it has had, for the host's speed figures
    // and tests to wait for (a page turn has no badge to watch).
    const box = boxRef.current;
    if (box) {
      box.dataset.drawnPage = String(pageNumber);
      box.dataset.draws = String(Number(box.dataset.draws ?? 0) + 1);
    }
    return true;
  }

  // A change of the parameters: a new sheet after the calm period.
  useEffect(() => {
    const attempt = { stale: false };
    const stillWanted = () => !attempt.stale;
    const timer = setTimeout(() => {
      void render();
    }, debounceMs);

    async function render() {
      setError(null);
      try {
        const bytes = await latest.current.generatePdf(latest.current.params, {});
        if (attempt.stale) return;
        // The renderer takes over (and empties) the buffer it is given: hand it a copy.
        const document = await openPdfDocument(bytes.slice());
        if (attempt.stale) {
          void document.destroy();
          return;
        }
        const previous = made.current;
        made.current = { key: paramsKey, document };
        if (previous) {
          // A page of the old sheet may still be drawing: it is stopped before its document goes.
          drawing.current.ticket++;
          await releaseCanvas();
          void previous.document.destroy();
        }
        await drawPage(document, latest.current.page, stillWanted);
        if (!attempt.stale) {
          setIncomplete(isIncompleteSheet(bytes));
          setSettledKey(paramsKey);
        }
      } catch (failure) {
        if (attempt.stale) return;
        console.warn('[pdf-preview] render_failed', failure);
        setError(messageOf(failure));
        setIncomplete(false);
        setSettledKey(paramsKey);
      }
    }

    return () => {
      attempt.stale = true;
      clearTimeout(timer);
    };
  }, [paramsKey, debounceMs, attempts]);

  // A page turn: drawn from the document already made for these parameters. While a new sheet is
  // still being made, that attempt draws the page asked for last.
  useEffect(() => {
    const ready = made.current;
    if (!ready || ready.key !== paramsKey) return;
    const turn = { stale: false };
    drawPage(ready.document, page, () => !turn.stale && made.current === ready).then(
      (drawn) => {
        if (drawn) setError(null);
      },
      (failure) => {
        if (turn.stale || made.current !== ready) return;
        console.warn('[pdf-preview] render_failed', failure);
        setError(messageOf(failure));
      },
    );
    return () => {
      turn.stale = true;
    };
  }, [page]);

  // Removing the box releases the document and stops any drawing.
  useEffect(
    () => () => {
      drawing.current.ticket++;
      const document = made.current?.document;
      made.current = null;
      if (document) void releaseCanvas().then(() => document.destroy());
    },
    [],
  );

  return (
    <div ref={boxRef} className="relative mx-auto w-full max-w-[240px]" style={{ aspectRatio: ratio }} data-testid="pdf-preview">
      <canvas ref={canvasRef} className="block h-auto w-full rounded-lg bg-white shadow-card" />
      {loading && (
        <div
          className="pointer-events-none absolute right-1.5 top-1.5 rounded px-1.5 py-0.5 text-[10px] text-white"
          style={{ background: 'rgba(0,0,0,0.4)' }}
        >
          刷新中…
        </div>
      )}
      {incomplete && !loading && error === null && (
        <div
          role="status"
          className="absolute inset-x-1.5 bottom-1.5 flex items-center justify-between gap-2 rounded bg-amber-50 px-2 py-1 text-[11px] text-amber-800 shadow-card"
        >
          <span>部分图片未能载入</span>
          <button
            type="button"
            className="shrink-0 text-primary hover:underline"
            onClick={() => {
              setSettledKey(null);
              setAttempts((n) => n + 1);
            }}
          >
            重新载入
          </button>
        </div>
      )}
      {error !== null && (
        <div className="absolute inset-0 flex items-center justify-center p-3 text-center text-xs text-red-600" style={{ background: 'rgba(255,255,255,0.8)' }}>
          预览出错：{error}
        </div>
      )}
    </div>
  );
}
