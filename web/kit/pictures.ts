import upngModule from '@pdf-lib/upng';

// The decoder ships as CommonJS with an ES build beside it: bundlers hand us the ES default,
// Node's CommonJS interop wraps it once more. Take whichever object carries the functions.
type UpngApi = typeof upngModule;
const UPNG: UpngApi =
  typeof (upngModule as Partial<UpngApi>).decode === 'function'
    ? upngModule
    : (upngModule as unknown as { default: UpngApi }).default;
import type { PDFDocument, PDFImage } from 'pdf-lib';
import { flashcardImageUrl } from '../catalogue/pictureCatalogue';
import { kitEnvironment } from './environment';

// The picture cache shared by every generator for the life of the page. A picture is downloaded
// at most once after a definite answer; a regenerated preview only re-embeds what is cached.

/** What one finished request tells about an address. */
type Outcome =
  | { kind: 'bytes'; bytes: Uint8Array }
  /** The host answered with an error status: the picture is not there, do not ask again. */
  | { kind: 'absent' }
  /** Time-out or network error: nothing is known, a later sheet may try again. */
  | { kind: 'transient' };

const pictureCache = new Map<string, Uint8Array | null>();
const inFlight = new Map<string, Promise<Uint8Array | null>>();

/** Groups whose pictures sit on a white field that would show as a white block on a cream page. */
const WHITE_BACKGROUND_GROUPS = ['/country-flags/', '/chinese-festival/', '/solar-terms/', '/chinese-zodiac/'];

/** The bytes of one picture, or null when it cannot be had. */
export function fetchImage(address: string): Promise<Uint8Array | null> {
  if (pictureCache.has(address)) return Promise.resolve(pictureCache.get(address) ?? null);
  // A picture asked for by a preload and by the drawing of the same sheet is one request.
  const running = inFlight.get(address);
  if (running) return running;
  const request = requestPicture(address).then((outcome) => {
    inFlight.delete(address);
    if (outcome.kind === 'bytes') {
      pictureCache.set(address, outcome.bytes);
      return outcome.bytes;
    }
    // A failure never replaces a picture another request already brought in.
    const cached = pictureCache.get(address);
    if (cached) return cached;
    if (outcome.kind === 'absent') pictureCache.set(address, null);
    return null;
  });
  inFlight.set(address, request);
  return request;
}

async function requestPicture(address: string): Promise<Outcome> {
  const release = await pictureSlots.acquire();
  const controller = new AbortController();
  // The clock starts when the request is actually sent, not while it waits for a free slot.
  const timer = setTimeout(() => controller.abort(new Error('picture request timed out')), kitEnvironment.pictureTimeoutMs);
  try {
    const response = await kitEnvironment.fetch(address, { signal: controller.signal });
    clearTimeout(timer);
    if (!response.ok) {
      console.warn(`[emoji] cdn fetch failed url=${address} status=${response.status}`);
      return { kind: 'absent' };
    }
    let bytes: Uint8Array = new Uint8Array(await response.arrayBuffer());
    if (WHITE_BACKGROUND_GROUPS.some((group) => address.includes(group))) bytes = await clearWhiteBackground(bytes);
    return { kind: 'bytes', bytes };
  } catch (error) {
    clearTimeout(timer);
    console.warn(`[emoji] cdn fetch error url=${address}`, error);
    return { kind: 'transient' };
  } finally {
    release();
  }
}

/** Fetches a batch before drawing; gives up waiting (not fetching) after the batch limit. */
export async function preloadImages(addresses: readonly string[]): Promise<number> {
  const distinct = [...new Set(addresses)];
  if (distinct.length === 0) return 1;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timedOut = new Promise<'timeout'>((resolve) => {
    timer = setTimeout(() => resolve('timeout'), kitEnvironment.preloadTimeoutMs);
  });
  const all = Promise.all(distinct.map((address) => fetchImage(address)));
  const result = await Promise.race([all, timedOut]);
  clearTimeout(timer);
  if (result === 'timeout') {
    console.warn(`[emoji] cdn preload_timeout count=${distinct.length}, continue with cache`);
    return 0;
  }
  return result.filter((bytes) => bytes !== null).length / distinct.length;
}

/** Forget every picture (tests only; the page keeps its cache for its whole life). */
export function resetPictureCacheForTests(): void {
  pictureCache.clear();
  inFlight.clear();
}

// --- bounded concurrency --------------------------------------------------------------------

class Slots {
  private active = 0;
  private waiting: Array<() => void> = [];

  async acquire(): Promise<() => void> {
    if (this.active >= Math.max(1, kitEnvironment.pictureConcurrency)) {
      await new Promise<void>((resolve) => this.waiting.push(resolve));
    } else {
      this.active++;
    }
    let released = false;
    return () => {
      if (released) return;
      released = true;
      const next = this.waiting.shift();
      if (next) next(); // the slot passes straight to the next request
      else this.active--;
    };
  }
}

const pictureSlots = new Slots();

// --- white background removal ---------------------------------------------------------------

const NEAR_WHITE = 235;

/**
 * Makes the white field around a picture transparent: near-white pixels connected to the border
 * (up, down, left, right) get alpha 0; white enclosed by colour stays. Any failure keeps the input.
 */
export async function clearWhiteBackground(bytes: Uint8Array): Promise<Uint8Array> {
  try {
    const image = UPNG.decode(bytes.slice().buffer);
    const { width, height } = image;
    const rgba = new Uint8Array(UPNG.toRGBA8(image)[0]);
    const nearWhite = (i: number) => rgba[i * 4] >= NEAR_WHITE && rgba[i * 4 + 1] >= NEAR_WHITE && rgba[i * 4 + 2] >= NEAR_WHITE;
    const seen = new Uint8Array(width * height);
    const queue = new Int32Array(width * height);
    let head = 0;
    let tail = 0;
    const visit = (i: number) => {
      if (!seen[i] && nearWhite(i)) {
        seen[i] = 1;
        queue[tail++] = i;
      }
    };
    for (let x = 0; x < width; x++) {
      visit(x);
      visit((height - 1) * width + x);
    }
    for (let y = 0; y < height; y++) {
      visit(y * width);
      visit(y * width + width - 1);
    }
    while (head < tail) {
      const i = queue[head++];
      rgba[i * 4 + 3] = 0;
      const x = i % width;
      if (x > 0) visit(i - 1);
      if (x < width - 1) visit(i + 1);
      if (i >= width) visit(i - width);
      if (i < width * (height - 1)) visit(i + width);
    }
    return new Uint8Array(UPNG.encode([rgba.buffer], width, height, 0));
  } catch (error) {
    console.warn('[emoji] transparentize_failed, fallback to raw buffer:', error);
    return bytes;
  }
}

// --- embedding in one document --------------------------------------------------------------

export type PictureEmbedder = (slug: string) => Promise<PDFImage | null>;

/**
 * The per-document picture table: the first use of a slug fetches and embeds it; a failure is
 * remembered as nothing for this document. `tag` and `warnEvent` name the generator's warning.
 */
export function createPictureEmbedder(doc: PDFDocument, warn: (slug: string, error: unknown) => void): PictureEmbedder {
  const embedded = new Map<string, Promise<PDFImage | null>>();
  return (slug) => {
    const known = embedded.get(slug);
    if (known) return known;
    const result = (async () => {
      const address = flashcardImageUrl(slug);
      if (!address) return null;
      const bytes = await fetchImage(address);
      if (!bytes) return null;
      try {
        return await doc.embedPng(bytes);
      } catch (error) {
        warn(slug, error);
        return null;
      }
    })();
    embedded.set(slug, result);
    return result;
  };
}
