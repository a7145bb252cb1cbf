import { useEffect, useRef, useState } from 'react';
import type { GenerateOptions, GeneratorParams } from './generator';
import { openPdfDocument } from './pdfRenderer';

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

/**
 * One page of the sheet as it will print. The sheet is regenerated only after the parameters
 * have been calm for a moment, so dragging a slider makes one sheet, not dozens; an attempt
 * overtaken by a newer change never touches the canvas or the state again.
 */
export function PdfPreview({ generatePdf, params, page, ratio = '210/297', debounceMs = 350 }: PdfPreviewProps) {
  const canvasRef = useRef<HTMLCanvasElement | null>(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const paramsKey = JSON.stringify(params);
  // The latest values for the timer, without making them triggers of a new attempt.
  const latest = useRef({ generatePdf, params });
  latest.current = { generatePdf, params };

  useEffect(() => {
    const attempt = { stale: false };
    const timer = setTimeout(() => {
      void render(attempt);
    }, debounceMs);

    async function render(current: { stale: boolean }) {
      setError(null);
      setLoading(true);
      try {
        const bytes = await latest.current.generatePdf(latest.current.params, {});
        if (current.stale) return;
        // The renderer takes over (and empties) the buffer it is given: hand it a copy.
        const document = await openPdfDocument(bytes.slice());
        try {
          if (current.stale) return;
          const pageNumber = Math.min(Math.max(1, Math.trunc(page) || 1), document.numPages);
          const pdfPage = await document.getPage(pageNumber);
          const canvas = canvasRef.current;
          if (current.stale || !canvas) return;
          const context = canvas.getContext('2d');
          if (!context) return;
          const ratioOfDevice = window.devicePixelRatio || 1;
          const targetWidth = canvas.parentElement?.clientWidth || FALLBACK_WIDTH;
          const unscaled = pdfPage.getViewport({ scale: 1 });
          const viewport = pdfPage.getViewport({ scale: (targetWidth / unscaled.width) * ratioOfDevice });
          canvas.width = Math.ceil(viewport.width);
          canvas.height = Math.ceil(viewport.height);
          canvas.style.width = `${viewport.width / ratioOfDevice}px`;
          canvas.style.height = `${viewport.height / ratioOfDevice}px`;
          context.clearRect(0, 0, canvas.width, canvas.height);
          await pdfPage.render({ canvas, canvasContext: context, viewport }).promise;
        } finally {
          void document.destroy();
        }
        if (!current.stale) setLoading(false);
      } catch (failure) {
        if (current.stale) return;
        console.warn('[pdf-preview] render_failed', failure);
        setError(failure instanceof Error ? failure.message : String(failure));
        setLoading(false);
      }
    }

    return () => {
      attempt.stale = true;
      clearTimeout(timer);
    };
  }, [paramsKey, page, debounceMs]);

  return (
    <div className="relative mx-auto w-full max-w-[240px]" style={{ aspectRatio: ratio }} data-testid="pdf-preview">
      <canvas ref={canvasRef} className="block h-auto w-full rounded-lg bg-white shadow-card" />
      {loading && (
        <div
          className="pointer-events-none absolute right-1.5 top-1.5 rounded px-1.5 py-0.5 text-[10px] text-white"
          style={{ background: 'rgba(0,0,0,0.4)' }}
        >
          刷新中…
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
