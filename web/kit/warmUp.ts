// The first sheet of a page life would otherwise pay for the CJK font (fetch and parse), for
// loading the sheet engine (the font module brings the PDF engine with it: the application starts
// without either) and for starting the PDF renderer. Once the home page shows, that work is done in
// idle time, so the first drawer opens warm. It happens once per page life; failures are the
// loaders' to report.

import { loadPdfRenderer } from './pdfRenderer';

let warming: Promise<void> | null = null;

type IdleScheduler = (work: () => void) => void;

const whenIdle: IdleScheduler = (work) => {
  const idle = (globalThis as { requestIdleCallback?: (cb: () => void, options?: { timeout: number }) => number }).requestIdleCallback;
  // A busy page still gets it within a few seconds.
  if (idle) idle(work, { timeout: 3000 });
  else setTimeout(work, 200);
};

export interface WarmUpDrivers {
  schedule: IdleScheduler;
  startRenderer: () => Promise<unknown>;
}

const pageDrivers: WarmUpDrivers = { schedule: whenIdle, startRenderer: loadPdfRenderer };

/** Fetches and parses the font and starts the renderer in idle time; the same promise for every caller. */
export function warmUpSheets(drivers: WarmUpDrivers = pageDrivers): Promise<void> {
  const { schedule, startRenderer } = drivers;
  warming ??= new Promise<void>((resolve) => schedule(resolve)).then(async () => {
    // A failed load is met again, and reported, by the first sheet.
    const fonts = await import('./fonts').catch((error: unknown) => console.warn('[font] sheet engine warm-up failed', error));
    if (!fonts) return;
    const { loadCjkFont, sheetFontkit } = fonts;
    const [bytes] = await Promise.all([
      loadCjkFont(),
      startRenderer().catch((error) => console.warn('[font] renderer warm-up failed', error)),
    ]);
    if (!bytes) return;
    // The parse is remembered per font buffer, so every document embeds from this one.
    await new Promise<void>((resolve) => schedule(resolve));
    try {
      sheetFontkit.create(bytes);
    } catch (error) {
      console.warn('[font] CJK font parse failed', error);
    }
  });
  return warming;
}

/** Forget the warm-up (tests only). */
export function resetWarmUpForTests(): void {
  warming = null;
}
