// Renders a registered sheet to PDF bytes outside the web view, with the same generator code.
// The font comes from the built bundle (or the build cache), pictures from the content host of
// the build settings; a missing font or an unreachable host still gives a sheet.
import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { contentBaseUrl } from '../web/config';
import { configureKit, kitEnvironment, type FetchFunction } from '../web/kit/environment';
import { resetCjkFontForTests } from '../web/kit/fonts';
import { isIncompleteSheet } from '../web/kit/incompleteSheets';
import { resetPictureCacheForTests } from '../web/kit/pictures';
import type { GenerateOptions, Personalization } from '../web/kit/generator';
import { findGenerator, generatorRegistry, normalizeParams } from '../web/tools';
import { nodeRaster } from './nodeRaster';

// Pixel work (silhouettes, contours, outlines) has no canvas here: every process that renders
// sheets through this module uses the Node raster.
configureKit({ raster: nodeRaster });

const root = resolve(import.meta.dirname, '..');

/** Where a built or prepared font is found, in order of preference. */
export const FONT_CANDIDATES = [resolve(root, 'dist/fonts/cjk.ttf'), resolve(root, 'build-cache/public/fonts/cjk.ttf')];

export interface SheetRequest {
  code: string;
  /** Parameters as a caller would hand them over; brought into range like any saved record. */
  params?: unknown;
  answer?: boolean;
  /** Child's name for the corner stamp; the stamp is drawn only when a name is given. */
  name?: string;
  /** Fixed day (YYYY-MM-DD) for the sheet's clock and the stamp's date. */
  date?: string;
  /** Font file, or null for a sheet without the CJK font; default: the first candidate found. */
  fontPath?: string | null;
  /** Content host to use in place of the build's; `false` renders without pictures. */
  contentBase?: string | false;
}

export interface SheetResult {
  bytes: Uint8Array;
  pageCount: number;
  fontPath: string | null;
  /** Some picture a page needed could not be had. */
  incomplete: boolean;
}

export function defaultFontPath(): string | null {
  return FONT_CANDIDATES.find((path) => existsSync(path)) ?? null;
}

/** "2026-12-17" as local midnight plus noon (a day that no time zone shift moves). */
export function parseDay(day: string): Date {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (!match) throw new Error(`--date wants YYYY-MM-DD, got "${day}"`);
  const date = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]), 12, 0, 0);
  if (date.getMonth() !== Number(match[2]) - 1 || date.getDate() !== Number(match[3])) {
    throw new Error(`--date names no real day: "${day}"`);
  }
  return date;
}

function localDay(date: Date): string {
  const two = (n: number) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
}

function sheetFetch(fontPath: string | null, contentBase: string | false | undefined): FetchFunction {
  return async (address, init) => {
    if (address === kitEnvironment.fontUrl) {
      if (!fontPath) return new Response('no font', { status: 404 });
      return new Response(readFileSync(fontPath));
    }
    if (contentBase === false) throw new TypeError('pictures are switched off for this sheet');
    const target =
      contentBase !== undefined && address.startsWith(contentBaseUrl)
        ? contentBase.replace(/\/+$/, '') + address.slice(contentBaseUrl.length)
        : address;
    return fetch(target, init);
  };
}

/**
 * Forget the font and pictures, as a newly opened page would: the next sheet loads them again.
 * Needed when one process renders sheets with different fonts or content hosts.
 */
export function startFreshPage(): void {
  resetCjkFontForTests();
  resetPictureCacheForTests();
}

export async function renderSheet(request: SheetRequest): Promise<SheetResult> {
  const generator = findGenerator(request.code);
  if (!generator) {
    throw new Error(`no generator "${request.code}"; registered: ${[...generatorRegistry.keys()].join(', ')}`);
  }
  const fontPath = request.fontPath === undefined ? defaultFontPath() : request.fontPath;
  const day = request.date === undefined ? null : parseDay(request.date);
  configureKit({
    fetch: sheetFetch(fontPath, request.contentBase),
    now: () => (day ? new Date(day) : new Date()),
  });

  const params = normalizeParams(generator.code, request.params ?? {})!;
  const options: GenerateOptions = {};
  if (request.answer) {
    if (!generator.answerKey) throw new Error(`"${generator.code}" has no answer version`);
    params[generator.answerKey] = true;
    options.withAnswer = true;
  }
  if (request.name !== undefined) {
    const personalization: Personalization = { name: request.name, date: localDay(day ?? new Date()) };
    options.personalization = personalization;
    options.showPersonalization = true;
  }
  const bytes = await generator.generatePdf(params, options);
  return { bytes, pageCount: generator.getPageCount(params), fontPath, incomplete: isIncompleteSheet(bytes) };
}
