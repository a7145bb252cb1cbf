import { useEffect, useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import type { GenerateOptions, GeneratorParams } from './generator';
import { isIncompleteSheet } from './incompleteSheets';
import { PageDrawings, pagesAround, type DrawnPage } from './pageDrawings';
import { openPdfDocument } from './pdfRenderer';
import { takePreparedSheet, type PreparedSheet } from './preparedSheet';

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
 * the current parameters stays open, so turning pages only draws another page of it, and the pages
 * beside the one shown are drawn ahead.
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
  const made = useRef<{ key: string; drawings: PageDrawings } | null>(null);
  // Only the newest page asked for reaches the visible canvas.
  const showing = useRef(0);

  /**
   * Shows a page of the sheet: drawn off screen (or taken from the pages drawn ahead) and copied
   * onto the visible canvas; then the pages beside it are drawn ahead for the next turn.
   */
  async function showPage(drawings: PageDrawings, wanted: number, stillWanted: () => boolean): Promise<boolean> {
    const ticket = ++showing.current;
    const current = () => ticket === showing.current && stillWanted();
    const pageNumber = drawings.pageFor(wanted);
    const ratioOfDevice = window.devicePixelRatio || 1;
    const cssWidth = canvasRef.current?.parentElement?.clientWidth || FALLBACK_WIDTH;
    const around = pagesAround(pageNumber, drawings.numPages);
    drawings.keepOnly(around);
    let drawn: DrawnPage;
    try {
      drawn = await drawings.draw(pageNumber, cssWidth, ratioOfDevice);
    } catch (failure) {
      // Dropped for a newer page or sheet: that one reports for the canvas.
      if (!current()) return false;
      throw failure;
    }
    const canvas = canvasRef.current;
    if (!current() || !canvas) return false;
    const context = canvas.getContext('2d');
    if (!context) return false;
    // A canvas given its size again would drop its pixels and take new ones: keep them when the
    // size stays, as it does from page to page and sheet to sheet.
    if (canvas.width !== drawn.canvas.width || canvas.height !== drawn.canvas.height) {
      canvas.width = drawn.canvas.width;
      canvas.height = drawn.canvas.height;
    } else {
      context.clearRect(0, 0, canvas.width, canvas.height);
    }
    canvas.style.width = `${drawn.cssWidth}px`;
    canvas.style.height = `${drawn.cssHeight}px`;
    context.drawImage(drawn.canvas, 0, 0);
    // Which page the canvas holds and how many drawings it has had, for the host's speed figures
    // and tests to wait for (a page turn has no badge to watch).
    const box = boxRef.current;
    if (box) {
      box.dataset.drawnPage = String(pageNumber);
      box.dataset.draws = String(Number(box.dataset.draws ?? 0) + 1);
    }
    // The pages beside it are drawn once the frame showing this one is under way.
    requestAnimationFrame(() => setTimeout(() => void drawAhead(drawings, around.slice(1), cssWidth, ratioOfDevice, current)));
    return true;
  }

  /** Draws the neighbouring pages one after another, while the page they surround is still shown. */
  async function drawAhead(drawings: PageDrawings, pages: number[], cssWidth: number, ratioOfDevice: number, current: () => boolean) {
    for (const pageNumber of pages) {
      if (!current()) return;
      // A page that cannot be drawn ahead is tried again, and its failure shown, when it is turned to.
      await drawings.draw(pageNumber, cssWidth, ratioOfDevice, 'ahead').catch(() => undefined);
    }
  }

  // A change of the parameters: a new sheet after the calm period.
  useEffect(() => {
    const attempt = { stale: false };
    const stillWanted = () => !attempt.stale;
    const timer = setTimeout(() => {
      void render();
    }, debounceMs);

    // When this attempt's stages ended, for the speed figures of the host (see `showPage`).
    const times = { started: 0, generated: 0, opened: 0 };

    /** The sheet for the current parameters: made ahead when its template was pointed at, or now. */
    async function makeSheet(again: boolean): Promise<PreparedSheet> {
      const { generatePdf, params } = latest.current;
      // A sheet asked for again (its pictures were missing) is always made afresh.
      const preparing = again ? null : takePreparedSheet(generatePdf, params);
      const prepared = preparing && (await preparing.catch(() => null));
      if (prepared) return prepared;
      const bytes = await generatePdf(params, {});
      times.generated = performance.now();
      // The renderer takes over (and empties) the buffer it is given: hand it a copy.
      return { bytes, document: await openPdfDocument(bytes.slice()) };
    }

    async function render() {
      setError(null);
      times.started = performance.now();
      try {
        const { bytes, document } = await makeSheet(attempts > 0);
        times.opened = performance.now();
        if (attempt.stale) {
          void document.destroy();
          return;
        }
        const drawings = new PageDrawings(document);
        const previous = made.current;
        made.current = { key: paramsKey, drawings };
        // The old sheet's pages stop drawing and its document goes before the new sheet draws,
        // so two sheets' drawings and documents are never held at once.
        if (previous) await previous.drawings.release();
        if (attempt.stale) return;
        const shown = await showPage(drawings, latest.current.page, stillWanted);
        if (shown && boxRef.current) {
          // How long the last sheet took to generate (0 when made ahead), open and draw, in ms.
          const { started, generated, opened } = times;
          const spent = generated ? [generated - started, opened - generated] : [0, opened - started];
          boxRef.current.dataset.sheetTimes = [...spent, performance.now() - opened].map((ms) => ms.toFixed(0)).join(' ');
        }
        if (!attempt.stale) {
          // The badge goes in the same frame as the new page comes, not a frame later.
          flushSync(() => {
            setIncomplete(isIncompleteSheet(bytes));
            setSettledKey(paramsKey);
          });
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
    showPage(ready.drawings, page, () => !turn.stale && made.current === ready).then(
      (shown) => {
        if (shown) setError(null);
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

  // Removing the box stops every drawing and releases the document.
  useEffect(
    () => () => {
      showing.current++;
      const drawings = made.current?.drawings;
      made.current = null;
      if (drawings) void drawings.release();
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
