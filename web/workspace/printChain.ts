// The print chain. In the desktop host: write a print copy into the cache's "prints" folder and
// print it through the system print dialog; when the dialog cannot be shown, open the copy in
// the default viewer; when that fails too, print rendered pages through the web view's own
// print. In a plain browser only the last road exists.

import { bridgeIo } from './bridgeIo';
import { downloadBlob } from './export';
import { safeFileName } from './fileNames';
import { getPreferredPrinter, type PrinterPickReason } from './printers';
import type { WorkspaceIo } from './workspaceIo';

export interface PrintOptions {
  /**
   * Opens the printer picker with a reason and an optional printer-name hint; resolves with the
   * chosen name, or null when the picker was closed without saving. The printer of a desktop
   * print is chosen in the system print dialog, so the chain itself never needs to ask.
   */
  onNeedsPick?: (reason: PrinterPickReason, hint?: string) => Promise<string | null>;
  /** The printer the system dialog starts on; by default the one chosen in "选择打印机". */
  printer?: string | null;
}

/** The print dialog answers one of these two states; anything it cannot do is an error. */
type NativePrintState = 'printed' | 'cancelled';

/**
 * The host rejects with a text that starts with this when the dialog ran and the job itself
 * failed (as opposed to a dialog that could not be shown). Such a print is an error for the
 * user, not a reason to open the viewer and claim the sheet was sent.
 */
export const PRINT_JOB_FAILED_PREFIX = 'print failed:';

export function printCopyName(fileName: string): string {
  const name = safeFileName(fileName);
  return name.endsWith('.pdf') ? name : `${name}.pdf`;
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

async function writePrintCopy(bytes: Uint8Array, name: string, io: WorkspaceIo): Promise<string> {
  const cacheDir = await io.appCacheDir();
  const printsDir = await io.join(cacheDir, 'prints');
  try {
    await io.mkdir(printsDir, { recursive: true });
  } catch {
    // The folder usually exists already; a real problem shows up in the write below.
  }
  const path = await io.join(printsDir, name);
  await io.writeFile(path, bytes);
  return path;
}

/**
 * Prints a PDF. True when the print dialog reported the job printed or a fallback took over
 * (the viewer, the web view's print, or a download); false when the user cancelled the dialog.
 * Rejects when the print job failed after the user confirmed it, and when the web-view fallback
 * cannot even download or build its pages.
 */
export async function printPdf(
  bytes: Uint8Array,
  fileName: string,
  options: PrintOptions = {},
  io: WorkspaceIo = bridgeIo,
): Promise<boolean> {
  const name = printCopyName(fileName);
  if (!io.isDesktop()) return printViaWindow(bytes, name);

  let path: string;
  try {
    path = await writePrintCopy(bytes, name, io);
  } catch (error) {
    console.warn('[exportTools] write pdf for native dialog failed', error);
    return printViaWindow(bytes, name);
  }

  try {
    // The chosen printer is where the dialog starts; the host falls back to the system's default
    // when that printer is gone.
    const printer = options.printer === undefined ? getPreferredPrinter() : options.printer;
    const state = await io.invoke<NativePrintState>('print_pdf_native_dialog', printer ? { path, printer } : { path });
    console.info('[exportTools] native print dialog state=%s', state);
    return state !== 'cancelled';
  } catch (error) {
    const message = messageOf(error);
    if (message.startsWith(PRINT_JOB_FAILED_PREFIX)) {
      console.warn('[exportTools] native print job failed path=%s err=%s', path, message);
      throw message;
    }
    console.warn(
      '[exportTools] native print dialog failed path=%s err=%s, fallback to open_pdf_external',
      path,
      message,
    );
  }

  try {
    await io.invoke<string>('open_pdf_external', { path });
    return true;
  } catch (error) {
    console.warn('[exportTools] open_pdf_external also failed, fallback to iframe print', error);
    return printViaWindow(bytes, name);
  }
}

const PRINT_STYLE_ID = 'px-print-style';
const PRINT_ZONE_ID = 'px-print-zone';
const PRINT_WAIT_LIMIT_MS = 60_000;

/** Takes away the pages of a web-view print whose end has not been announced yet. */
let endPendingPrint: (() => void) | null = null;

// Each page image fills the page width, but never more than a hair under the page height: a
// sheet of 595 × 842 points rendered at three times its size is 1,785 × 2,526 pixels, which at
// the full 210 mm width comes out 297.2 mm high, and the overflow (like a fixed 297 mm, which
// overflows by a pixel) would add a blank page after every sheet. Scaled to fit both ways, the
// image keeps its shape and stays on its own page.
const PRINT_STYLE = `
#${PRINT_ZONE_ID} { display: none; }
@media print {
  body > *:not(#${PRINT_ZONE_ID}) { display: none !important; }
  html, body { margin: 0 !important; padding: 0 !important; background: #fff !important; }
  #${PRINT_ZONE_ID} { display: block !important; margin: 0; padding: 0; }
  #${PRINT_ZONE_ID} img {
    display: block; width: auto; height: auto; max-width: 100%; max-height: 296mm; margin: 0 auto; padding: 0;
    break-after: page; page-break-after: always; break-inside: avoid; page-break-inside: avoid;
  }
  #${PRINT_ZONE_ID} img:last-child { break-after: auto; page-break-after: auto; }
  @page { size: A4 portrait; margin: 0; }
}
`;

function ensurePrintStyle(): void {
  if (document.getElementById(PRINT_STYLE_ID)) return;
  const style = document.createElement('style');
  style.id = PRINT_STYLE_ID;
  style.textContent = PRINT_STYLE;
  document.head.appendChild(style);
}

function settled(image: HTMLImageElement): Promise<void> {
  if (image.complete && image.naturalWidth > 0) return Promise.resolve();
  return new Promise((resolve) => {
    image.addEventListener('load', () => resolve(), { once: true });
    image.addEventListener('error', () => resolve(), { once: true });
  });
}

export interface PrintViaWindowOptions {
  /** How long the caller waits for the end of printing; 60 s by default. */
  waitLimitMs?: number;
}

/**
 * Prints through the web view's own print function: the pages are rendered to images, shown in
 * a zone that only the print media displays, and printed. Always answers true; when the pages
 * cannot be rendered, the PDF is downloaded instead.
 */
export async function printViaWindow(
  bytes: Uint8Array,
  fileName: string,
  options: PrintViaWindowOptions = {},
): Promise<boolean> {
  let pages: Uint8Array[];
  try {
    const { pdfToImages } = await import('./pdfToImages');
    pages = await pdfToImages(bytes, { scale: 3 });
    console.info('[exportTools] pdf->images done, pages=%d', pages.length);
  } catch (error) {
    console.warn('[exportTools] pdf->image failed, fallback to download', error);
    downloadBlob(bytes, fileName);
    return true;
  }
  if (pages.length === 0) {
    console.warn('[exportTools] no pages rendered, fallback to download');
    downloadBlob(bytes, fileName);
    return true;
  }

  ensurePrintStyle();
  // A print still waiting for its end (its dialog left open, or an end never announced) gives
  // way to this one: two zones would print both sheets.
  endPendingPrint?.();
  const zone = document.createElement('div');
  zone.id = PRINT_ZONE_ID;
  const urls = pages.map((png) => URL.createObjectURL(new Blob([png as BlobPart], { type: 'image/png' })));
  const images = urls.map((url) => {
    const image = document.createElement('img');
    image.src = url;
    zone.appendChild(image);
    return image;
  });
  document.body.appendChild(zone);
  await Promise.all(images.map(settled));

  console.info('[exportTools] triggering window.print() pages=%d', pages.length);
  return new Promise<boolean>((resolve) => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    // The pages stay in place until printing has really ended: a print dialog may stay open for
    // longer than the caller waits, and what it prints is laid out only when the user confirms.
    const removePages = () => {
      if (endPendingPrint === removePages) endPendingPrint = null;
      window.removeEventListener('afterprint', printingEnded);
      zone.remove();
      for (const url of urls) URL.revokeObjectURL(url);
    };
    const printingEnded = () => {
      if (timer !== undefined) clearTimeout(timer);
      removePages();
      resolve(true);
    };
    endPendingPrint = removePages;
    window.addEventListener('afterprint', printingEnded);
    // The caller's wait is bounded; the pages are not taken away from a print still going on.
    const waitLimitMs = options.waitLimitMs ?? PRINT_WAIT_LIMIT_MS;
    timer = setTimeout(() => {
      console.warn('[exportTools] print_end_not_heard after_ms=%d pages=kept', waitLimitMs);
      resolve(true);
    }, waitLimitMs);
    try {
      window.print();
    } catch (error) {
      console.warn('[exportTools] window.print() threw', error);
      printingEnded();
    }
  });
}
