import { LRUCache } from 'lru-cache';
import { UPNG } from './png';
import { PDFContext, PDFImage, PngEmbedder, type PDFDocument, type PDFRef } from 'pdf-lib';
import { flashcardImageUrl } from '../catalogue/pictureCatalogue';
import { kitEnvironment, startDeadline } from './environment';
import { noteMissingPicture } from './incompleteSheets';

// The picture cache shared by every generator for the life of the page. A regenerated preview only
// re-embeds what is cached. The cache keeps the pictures used last up to a size: an evening of
// sheets asks for thousands of different pictures, far more than one sheet needs, and a picture
// let go is fetched again when a later sheet wants it. An address the host answered as absent is
// not asked for again.

/** What one finished request tells about an address. */
type Outcome =
  | { kind: 'bytes'; bytes: Uint8Array }
  /** The host answered with an error status: the picture is not there, do not ask again. */
  | { kind: 'absent' }
  /** Time-out or network error: nothing is known, a later sheet may try again. */
  | { kind: 'transient' };

/** Bytes of pictures kept; one sheet's pictures are a small part of this. */
export const PICTURE_CACHE_BYTES = 16 * 1024 * 1024;
const pictureCache = new LRUCache<string, Uint8Array>({ maxSize: PICTURE_CACHE_BYTES, sizeCalculation: (bytes) => Math.max(1, bytes.byteLength) });
const absentPictures = new Set<string>();
const inFlight = new Map<string, Promise<Uint8Array | null>>();

/** The cached bytes, null for an address known to be absent, undefined when nothing is known. */
function cachedPicture(address: string): Uint8Array | null | undefined {
  const bytes = pictureCache.get(address);
  if (bytes) return bytes;
  return absentPictures.has(address) ? null : undefined;
}

/** Groups whose pictures sit on a white field that would show as a white block on a cream page. */
const WHITE_BACKGROUND_GROUPS = ['/country-flags/', '/chinese-festival/', '/solar-terms/', '/chinese-zodiac/'];

/** The bytes of one picture, or null when it cannot be had. */
export function fetchImage(address: string): Promise<Uint8Array | null> {
  const cached = cachedPicture(address);
  if (cached !== undefined) return Promise.resolve(cached);
  // A picture asked for by a preload and by the drawing of the same sheet is one request.
  const running = inFlight.get(address);
  if (running) return running;
  const request = requestPicture(address).then((outcome) => {
    inFlight.delete(address);
    if (outcome.kind === 'bytes') {
      pictureCache.set(address, outcome.bytes);
      absentPictures.delete(address);
      // A preload that ran out of time no longer stands in the way of drawing this picture.
      triedByPreload.delete(address);
      return outcome.bytes;
    }
    // A failure never replaces a picture another request already brought in.
    const cached = pictureCache.get(address);
    if (cached) return cached;
    if (outcome.kind === 'absent') absentPictures.add(address);
    return null;
  });
  inFlight.set(address, request);
  return request;
}

async function requestPicture(address: string): Promise<Outcome> {
  const release = await pictureSlots.acquire(address);
  const controller = new AbortController();
  // The clock starts when the request is actually sent, not while it waits for a free slot.
  const cancelDeadline = startDeadline(kitEnvironment.pictureTimeoutMs, () => controller.abort(new Error('picture request timed out')));
  try {
    const response = await kitEnvironment.fetch(address, { signal: controller.signal });
    cancelDeadline();
    if (!response.ok) {
      console.warn(`[emoji] cdn fetch failed url=${address} status=${response.status}`);
      return { kind: 'absent' };
    }
    let bytes: Uint8Array = new Uint8Array(await response.arrayBuffer());
    if (WHITE_BACKGROUND_GROUPS.some((group) => address.includes(group))) bytes = await clearWhiteBackground(bytes);
    return { kind: 'bytes', bytes };
  } catch (error) {
    cancelDeadline();
    // Only this picture: the host's other pictures are still asked for.
    console.warn(`[emoji] cdn fetch error url=${address}`, error);
    return { kind: 'transient' };
  } finally {
    release();
  }
}

/**
 * Addresses a preload has had its chance at. A request of such a picture that failed on the
 * network is not made again for the drawing of the same sheet (the next sheet's preload asks
 * again): an unreachable host would otherwise hold every picture of the sheet for its own limit.
 */
const triedByPreload = new Set<string>();

/**
 * Fetches a batch before drawing. However slow the host and however long the queue behind the
 * bound on requests in flight, the sheet waits at most the batch limit; the fetches go on, and a
 * picture the drawing then needs is waited for (see `pictureForDrawing`).
 */
export async function preloadImages(addresses: readonly string[]): Promise<number> {
  const distinct = [...new Set(addresses)];
  if (distinct.length === 0) return 1;
  let cancelDeadline = () => {};
  const timedOut = new Promise<'timeout'>((resolve) => {
    cancelDeadline = startDeadline(kitEnvironment.preloadTimeoutMs, () => resolve('timeout'));
  });
  const all = Promise.all(distinct.map((address) => fetchImage(address)));
  const result = await Promise.race([all, timedOut]);
  cancelDeadline();
  for (const address of distinct) if (cachedPicture(address) === undefined) triedByPreload.add(address);
  if (result === 'timeout') {
    console.warn(`[emoji] cdn preload_timeout count=${distinct.length}, continue with cache`);
    return 0;
  }
  return result.filter((bytes) => bytes !== null).length / distinct.length;
}

/**
 * A picture for drawing. The cache answers when it can; a request still under way (a preload
 * that ran out of time) is waited for, moved ahead of the pictures no page has asked for yet, so
 * the wait is that of one request with its own time limit; a picture nobody asked for is fetched
 * now. Only a preload's request that already failed on the network gives nothing at once.
 */
export function pictureForDrawing(address: string): Promise<Uint8Array | null> {
  const cached = cachedPicture(address);
  if (cached !== undefined) return Promise.resolve(cached);
  const running = inFlight.get(address);
  if (running) {
    pictureSlots.promote(address);
    return running;
  }
  if (triedByPreload.has(address)) return Promise.resolve(null);
  return fetchImage(address);
}

/**
 * The bytes of a picture a page of `doc` shows; a picture that cannot be had is written down
 * against the document, so the finished sheet is known to be incomplete.
 */
export async function sheetPictureBytes(doc: PDFDocument, address: string): Promise<Uint8Array | null> {
  const bytes = await pictureForDrawing(address);
  if (!bytes) noteMissingPicture(doc, address);
  return bytes;
}

/** Caches of pictures made from fetched ones (outlines, contours) that a fresh page forgets too. */
const derivedCacheResets: Array<() => void> = [];

/** Registers a cache of derived pictures to be cleared together with the picture cache. */
export function onPictureCacheReset(reset: () => void): void {
  derivedCacheResets.push(reset);
}

/** Things made from pictures a cache of `derivedPictureCache` keeps: more than any one sheet uses. */
export const DERIVED_PICTURES_KEPT = 400;

/**
 * A page-lifetime cache of what is made from pictures (outlines, contours, tinted copies), keeping
 * those used last, cleared with the picture cache.
 */
export function derivedPictureCache<V extends {}>(): LRUCache<string, V> {
  const cache = new LRUCache<string, V>({ max: DERIVED_PICTURES_KEPT });
  onPictureCacheReset(() => cache.clear());
  return cache;
}

/** Forget every picture (tests only; the page keeps its cache for its whole life). */
export function resetPictureCacheForTests(): void {
  pictureCache.clear();
  absentPictures.clear();
  inFlight.clear();
  triedByPreload.clear();
  for (const reset of derivedCacheResets) reset();
}

// --- bounded concurrency --------------------------------------------------------------------

interface Waiter {
  key: string;
  wake: () => void;
}

class Slots {
  private active = 0;
  private waiting: Waiter[] = [];

  async acquire(key: string): Promise<() => void> {
    if (this.active >= Math.max(1, kitEnvironment.pictureConcurrency)) {
      await new Promise<void>((wake) => this.waiting.push({ key, wake }));
    } else {
      this.active++;
    }
    let released = false;
    return () => {
      if (released) return;
      released = true;
      const next = this.waiting.shift();
      if (next) next.wake(); // the slot passes straight to the next request
      else this.active--;
    };
  }

  /** Moves a waiting request to the front of the queue (a page is about to draw it). */
  promote(key: string): void {
    const index = this.waiting.findIndex((waiter) => waiter.key === key);
    if (index > 0) this.waiting.unshift(...this.waiting.splice(index, 1));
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

interface PreparedPng {
  width: number;
  height: number;
  bitsPerComponent: number;
  /** Colour and alpha planes, already compressed for the PDF. */
  rgb: Uint8Array;
  alpha: Uint8Array | null;
}

// Decoding a PNG and compressing its planes is most of what embedding costs. The preview makes a
// new document on every change, so each picture is prepared once per page life and every further
// document only copies the finished streams.
const preparedPngs = new WeakMap<Uint8Array, Promise<PreparedPng>>();

function preparePng(bytes: Uint8Array): Promise<PreparedPng> {
  let prepared = preparedPngs.get(bytes);
  if (!prepared) {
    prepared = (async () => {
      const decoded = (await PngEmbedder.for(bytes)) as unknown as {
        width: number;
        height: number;
        bitsPerComponent: number;
        image: { rgbChannel: Uint8Array; alphaChannel?: Uint8Array };
      };
      const scratch = PDFContext.create();
      const { rgbChannel, alphaChannel } = decoded.image;
      return {
        width: decoded.width,
        height: decoded.height,
        bitsPerComponent: decoded.bitsPerComponent,
        rgb: scratch.flateStream(rgbChannel).getContents(),
        alpha: alphaChannel ? scratch.flateStream(alphaChannel).getContents() : null,
      };
    })();
    preparedPngs.set(bytes, prepared);
  }
  return prepared;
}

/** Embeds PNG bytes in a document, reusing the page-life preparation of the same picture. */
export async function embedPicture(doc: PDFDocument, bytes: Uint8Array): Promise<PDFImage> {
  const png = await preparePng(bytes);
  // The writer accepts only its own embedder kinds: this one is a PNG embedder that writes the
  // prepared streams instead of decoding and compressing again.
  const embedder = Object.create(PngEmbedder.prototype) as PngEmbedder;
  Object.assign(embedder, {
    width: png.width,
    height: png.height,
    bitsPerComponent: png.bitsPerComponent,
    colorSpace: 'DeviceRGB',
    embedIntoContext: async (context: PDFContext, ref?: PDFRef) => {
      const planeDict = { Type: 'XObject', Subtype: 'Image', Width: png.width, Height: png.height, BitsPerComponent: png.bitsPerComponent, Filter: 'FlateDecode' };
      const sMask = png.alpha ? context.register(context.stream(png.alpha, { ...planeDict, ColorSpace: 'DeviceGray', Decode: [0, 1] })) : undefined;
      const image = context.stream(png.rgb, { ...planeDict, ColorSpace: 'DeviceRGB', SMask: sMask });
      if (ref) {
        context.assign(ref, image);
        return ref;
      }
      return context.register(image);
    },
  });
  const image = PDFImage.of(doc.context.nextRef(), doc, embedder);
  await image.embed();
  return image;
}

/**
 * The per-document picture table, slug → embedded image. The first use of a slug fetches and
 * embeds it; a failure is remembered as nothing for this document. A picture the page is about
 * (the call itself) that cannot be had marks the sheet incomplete; a frame's decoration
 * (`decoration`) may be missing without that.
 */
export interface PictureEmbedder {
  (slug: string): Promise<PDFImage | null>;
  decoration(slug: string): Promise<PDFImage | null>;
}

/** `warn` logs an embedding failure in the generator's own words. */
export function createPictureEmbedder(doc: PDFDocument, warn: (slug: string, error: unknown) => void): PictureEmbedder {
  const embedded = new Map<string, Promise<PDFImage | null>>();
  const decoration = (slug: string): Promise<PDFImage | null> => {
    const known = embedded.get(slug);
    if (known) return known;
    const result = (async () => {
      const address = flashcardImageUrl(slug);
      if (!address) return null;
      const bytes = await pictureForDrawing(address);
      if (!bytes) return null;
      try {
        return await embedPicture(doc, bytes);
      } catch (error) {
        warn(slug, error);
        return null;
      }
    })();
    embedded.set(slug, result);
    return result;
  };
  const content = async (slug: string): Promise<PDFImage | null> => {
    const image = await decoration(slug);
    if (!image) noteMissingPicture(doc, slug);
    return image;
  };
  return Object.assign(content, { decoration });
}
