// Where the loaders get their bytes. In the web view this is the page's own fetch and the font
// served beside the page; the sheet tool (Node) swaps in a fetch that reads the font from disk.
// Tests swap in fake servers. Nothing else in the kit touches the network directly. Pixel work
// goes through `raster`: the page's canvas here, a Node implementation in the sheet tool.

import { canvasRaster } from './canvasRaster';
import type { Raster } from './raster';

export type FetchFunction = (input: string, init?: { signal?: AbortSignal }) => Promise<Response>;

export interface KitEnvironment {
  /** Address of the CJK font, relative to the page. */
  fontUrl: string;
  fetch: FetchFunction;
  /** Time limit for one picture request, until the answer's headers arrive (Infinity: none). */
  pictureTimeoutMs: number;
  /** Time limit for one preload batch (Infinity: none). */
  preloadTimeoutMs: number;
  /** Picture requests in flight at once; the rest wait their turn before their clock starts. */
  pictureConcurrency: number;
  /** The clock of the one sheet that prints today's date (fixed by the sheet tool and tests). */
  now: () => Date;
  /** Decoding, drawing and encoding of pictures for the sheets that work on pixels. */
  raster: Raster;
}

const defaults: KitEnvironment = {
  fontUrl: '/fonts/cjk.ttf',
  fetch: (input, init) => globalThis.fetch(input, init),
  pictureTimeoutMs: 4000,
  preloadTimeoutMs: 8000,
  pictureConcurrency: 8,
  now: () => new Date(),
  raster: canvasRaster,
};

export const kitEnvironment: KitEnvironment = { ...defaults };

export function configureKit(overrides: Partial<KitEnvironment>): void {
  Object.assign(kitEnvironment, overrides);
}

/** Back to the page's own settings (tests). */
export function resetKitEnvironment(): void {
  Object.assign(kitEnvironment, defaults);
}

/**
 * Calls `expire` once `ms` have passed, unless cancelled first. A limit that is not a finite
 * number means no limit at all: the wait then ends only with what it waits for.
 */
export function startDeadline(ms: number, expire: () => void): () => void {
  if (!Number.isFinite(ms)) return () => {};
  const timer = setTimeout(expire, Math.max(0, ms));
  return () => clearTimeout(timer);
}
