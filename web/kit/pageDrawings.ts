import type { LoadedPdfDocument, PdfRenderTask } from './pdfRenderer';

// The pages of one sheet drawn into canvases of their own, off screen. The preview shows a page by
// copying its drawing onto the visible canvas, which takes a millisecond, so the pages next to the
// one shown are drawn ahead and a page turn only swaps what is already drawn. The visible canvas
// is never the target of a renderer's drawing, so no drawing can still own it when another begins.

/**
 * The renderer paces an on-screen drawing by the display's frames: each part of the page that
 * arrives from its worker, and each font or picture it waits for, is drawn at the next frame, so
 * one preview page took three or four frames. A page wanted now (the preview's page on show, PNG
 * export, the web view's print) is drawn off screen and shown whole, so it is drawn as a printed
 * page is, each part as soon as it is there. The sheets have no form fields or layers, the only
 * things that look different in print.
 */
export const DRAWING_INTENT = 'print';

/**
 * `now`: the page is wanted on screen, and is drawn in one go. `ahead`: the page may be wanted
 * soon, and is drawn a part per display frame, so the page on show and the controls keep answering
 * while it is drawn.
 */
export type DrawingPace = 'now' | 'ahead';

/** A page drawn at a given size: the canvas holding it and its size in CSS pixels. */
export interface DrawnPage {
  pageNumber: number;
  canvas: HTMLCanvasElement;
  cssWidth: number;
  cssHeight: number;
}

interface Drawing {
  /** The width in device pixels the page was drawn for; another width draws it again. */
  deviceWidth: number;
  canvas: HTMLCanvasElement;
  task: PdfRenderTask | null;
  done: Promise<DrawnPage>;
}

/** Frees a canvas's pixels at once rather than whenever the collector comes by. */
function freeCanvas(canvas: HTMLCanvasElement): void {
  canvas.width = 0;
  canvas.height = 0;
}

export class PageDrawings {
  private readonly drawings = new Map<number, Drawing>();
  private released = false;

  constructor(
    readonly document: LoadedPdfDocument,
    private readonly createCanvas: () => HTMLCanvasElement = () => window.document.createElement('canvas'),
  ) {}

  get numPages(): number {
    return this.document.numPages;
  }

  /** The page a wish names, within the document. */
  pageFor(wanted: number): number {
    return Math.min(Math.max(1, Math.trunc(wanted) || 1), this.document.numPages);
  }

  /**
   * The page drawn `cssWidth` CSS pixels wide at the given device pixel ratio. A page already
   * drawn (or being drawn) at that size is not drawn again.
   */
  draw(pageNumber: number, cssWidth: number, pixelRatio: number, pace: DrawingPace = 'now'): Promise<DrawnPage> {
    if (this.released) return Promise.reject(new Error('the sheet was replaced'));
    const deviceWidth = Math.round(cssWidth * pixelRatio);
    const known = this.drawings.get(pageNumber);
    if (known && known.deviceWidth === deviceWidth) return known.done;
    if (known) this.drop(pageNumber, known);
    const started = { deviceWidth, canvas: this.createCanvas(), task: null };
    const drawing: Drawing = Object.assign(started, { done: this.render(started, pageNumber, cssWidth, pixelRatio, pace) });
    this.drawings.set(pageNumber, drawing);
    // A failed drawing is forgotten, so asking again tries again.
    drawing.done.catch(() => {
      if (this.drawings.get(pageNumber) === drawing) this.drop(pageNumber, drawing);
    });
    return drawing.done;
  }

  private async render(drawing: Omit<Drawing, 'done'>, pageNumber: number, cssWidth: number, pixelRatio: number, pace: DrawingPace): Promise<DrawnPage> {
    const pdfPage = await this.document.getPage(pageNumber);
    if (this.released || this.drawings.get(pageNumber)?.canvas !== drawing.canvas) throw new Error('the drawing was dropped');
    const unscaled = pdfPage.getViewport({ scale: 1 });
    const viewport = pdfPage.getViewport({ scale: (cssWidth / unscaled.width) * pixelRatio });
    const { canvas } = drawing;
    canvas.width = Math.ceil(viewport.width);
    canvas.height = Math.ceil(viewport.height);
    const context = canvas.getContext('2d');
    if (!context) throw new Error('no drawing context for the preview');
    const intent = pace === 'now' ? DRAWING_INTENT : 'display';
    const task = pdfPage.render({ canvas, canvasContext: context, viewport, intent });
    drawing.task = task;
    try {
      await task.promise;
    } finally {
      drawing.task = null;
    }
    return { pageNumber, canvas, cssWidth: viewport.width / pixelRatio, cssHeight: viewport.height / pixelRatio };
  }

  /** Stops and frees every drawing but those of the pages named. */
  keepOnly(pageNumbers: readonly number[]): void {
    for (const [pageNumber, drawing] of this.drawings) {
      if (!pageNumbers.includes(pageNumber)) this.drop(pageNumber, drawing);
    }
  }

  private drop(pageNumber: number, drawing: Drawing): void {
    this.drawings.delete(pageNumber);
    drawing.task?.cancel();
    // The renderer lets go of a cancelled canvas a moment later: it is freed after that.
    void drawing.done.then(
      () => freeCanvas(drawing.canvas),
      () => freeCanvas(drawing.canvas),
    );
  }

  /**
   * Stops every drawing, waits until each has let go of its canvas, frees the canvases and then
   * releases the document: a document is never released under a page still drawing from it. The
   * renderer's worker takes requests in order, so the next sheet need not wait for its answer.
   */
  async release(): Promise<void> {
    if (this.released) return;
    this.released = true;
    const running = [...this.drawings.values()];
    this.drawings.clear();
    for (const drawing of running) drawing.task?.cancel();
    await Promise.all(running.map((drawing) => drawing.done.catch(() => undefined)));
    for (const drawing of running) freeCanvas(drawing.canvas);
    this.document.destroy().catch((failure: unknown) => console.warn('[pdf-preview] release_failed', failure));
  }
}

/** The pages worth having drawn when `pageNumber` is shown: it, then the next, then the one before. */
export function pagesAround(pageNumber: number, numPages: number): number[] {
  return [pageNumber, pageNumber + 1, pageNumber - 1].filter((n) => n >= 1 && n <= numPages);
}
