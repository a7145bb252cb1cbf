// A sheet made before it is asked for: when a parent points at a template, its first sheet is
// generated and opened in the renderer while the hand is still on its way to the click, and the
// preview that then asks for the same sheet takes it instead of starting from nothing. One sheet is
// kept at a time, and only for a short while; one that is never taken is released.

import type { GenerateOptions, GeneratorParams } from './generator';
import { openPdfDocument, type LoadedPdfDocument } from './pdfRenderer';

type GeneratePdf = (params: GeneratorParams, options: GenerateOptions) => Promise<Uint8Array>;

export interface PreparedSheet {
  bytes: Uint8Array;
  document: LoadedPdfDocument;
}

interface Entry {
  generatePdf: GeneratePdf;
  key: string;
  ready: Promise<PreparedSheet>;
  expiry: ReturnType<typeof setTimeout>;
}

/** How long a sheet made for a template pointed at waits to be asked for. */
export const PREPARED_SHEET_KEEP_MS = 30_000;

let entry: Entry | null = null;

export interface PrepareDrivers {
  open: (bytes: Uint8Array) => Promise<LoadedPdfDocument>;
}

const pageDrivers: PrepareDrivers = { open: openPdfDocument };

/** Starts making the live preview's sheet for these parameters, unless it is already being made. */
export function prepareSheet(generatePdf: GeneratePdf, params: GeneratorParams, drivers: PrepareDrivers = pageDrivers): void {
  const key = JSON.stringify(params);
  if (entry && entry.generatePdf === generatePdf && entry.key === key) return;
  dropPreparedSheet();
  const ready = (async () => {
    const bytes = await generatePdf(params, {});
    // The renderer takes over (and empties) the buffer it is given: hand it a copy.
    return { bytes, document: await drivers.open(bytes.slice()) };
  })();
  // A failure is the preview's to meet: it makes the sheet again itself.
  ready.catch(() => undefined);
  entry = { generatePdf, key, ready, expiry: setTimeout(dropPreparedSheet, PREPARED_SHEET_KEEP_MS) };
}

/**
 * The sheet made ahead for exactly these parameters, handed over once (the caller then owns its
 * document), or null when there is none.
 */
export function takePreparedSheet(generatePdf: GeneratePdf, params: GeneratorParams): Promise<PreparedSheet> | null {
  if (!entry || entry.generatePdf !== generatePdf || entry.key !== JSON.stringify(params)) return null;
  const { ready, expiry } = entry;
  clearTimeout(expiry);
  entry = null;
  return ready;
}

/** Lets go of a sheet made ahead that nobody took. */
export function dropPreparedSheet(): void {
  if (!entry) return;
  const { ready, expiry } = entry;
  clearTimeout(expiry);
  entry = null;
  void ready.then(
    (sheet) => sheet.document.destroy(),
    () => undefined,
  );
}
