// Sweeping the picture sheets over many seeds: a local content host that answers every picture,
// outline and coloring-picture address, and readers that look inside the finished PDF bytes.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { inflateSync } from 'node:zlib';
import { UPNG } from '../../web/kit/png';

/** A 64 × 64 picture: a transparent field with an opaque disc and a darker spot (shape and colour edges). */
export function fixturePicture(): Uint8Array {
  const size = 64;
  const rgba = new Uint8Array(size * size * 4);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const d = Math.hypot(x - 32, y - 34);
      if (d > 24) continue;
      const spot = Math.hypot(x - 26, y - 28) < 6;
      rgba.set(spot ? [40, 40, 160, 255] : [240, 150, 40, 255], (y * size + x) * 4);
    }
  }
  return new Uint8Array(UPNG.encode([rgba.buffer], size, size, 0));
}

export const FIXTURE_OUTLINE =
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><path d="M16 3a13 13 0 1 1 0 26a13 13 0 1 1 0-26z" fill="none" stroke="#000" stroke-width="2"/></svg>';

export interface FixtureHost {
  base: string;
  requests: string[];
  close(): Promise<void>;
}

/**
 * Starts a test's picture server on a free loopback port and gives its base address. The server
 * never closes an idle connection itself: one it closed just as the next sheet sent a request on
 * it would fail that picture, and on a busy machine the pause between two sheets can be long.
 */
export async function listenForPictures(server: Server): Promise<string> {
  server.keepAliveTimeout = 0;
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  return `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
}

/** Serves the fixture picture for every PNG address and the fixture outline for every SVG one. */
export async function startFixtureHost(picture: (url: string) => Uint8Array | null = () => fixtureBytes): Promise<FixtureHost> {
  const requests: string[] = [];
  const server: Server = createServer((req, res) => {
    const url = req.url ?? '';
    requests.push(url);
    if (url.split('?')[0].endsWith('.svg')) {
      res.writeHead(200, { 'Content-Type': 'image/svg+xml' }).end(FIXTURE_OUTLINE);
      return;
    }
    const bytes = picture(url);
    if (!bytes) res.writeHead(404).end();
    else res.writeHead(200, { 'Content-Type': 'image/png' }).end(Buffer.from(bytes));
  });
  return {
    base: await listenForPictures(server),
    requests,
    close: () => new Promise<void>((done) => server.close(() => done())),
  };
}
const fixtureBytes = fixturePicture();

/** The decompressed text streams of a PDF (page contents and object streams), skipping binary ones. */
export function textStreams(pdf: Uint8Array): string[] {
  const raw = Buffer.from(pdf);
  const out: string[] = [];
  let at = 0;
  for (;;) {
    const start = raw.indexOf('stream', at, 'latin1');
    if (start < 0) break;
    const dictStart = raw.lastIndexOf('<<', start, 'latin1');
    const dict = raw.subarray(dictStart, start).toString('latin1');
    let dataStart = start + 'stream'.length;
    if (raw[dataStart] === 0x0d) dataStart++;
    if (raw[dataStart] === 0x0a) dataStart++;
    const end = raw.indexOf('endstream', dataStart, 'latin1');
    if (end < 0) break;
    at = end + 'endstream'.length;
    if (/\/Subtype\s*\/Image|\/Length1|\/FontFile|\/Type\s*\/XRef|CIDToGIDMap/.test(dict)) continue;
    let data = raw.subarray(dataStart, end);
    if (/\/FlateDecode/.test(dict)) {
      try {
        data = inflateSync(data);
      } catch {
        continue;
      }
    }
    out.push(data.toString('latin1'));
  }
  return out;
}

/** Numbers a PDF writer must never print: NaN or an infinity. */
export function nonFiniteNumbers(pdf: Uint8Array): string[] {
  const found: string[] = [];
  for (const text of textStreams(pdf)) {
    const match = text.match(/NaN|Infinity/);
    if (match) found.push(text.slice(Math.max(0, match.index! - 60), match.index! + 20));
  }
  return found;
}

/** Pages of a PDF as its page objects say (the page tree may sit in an object stream). */
export function pageObjectCount(pdf: Uint8Array): number {
  const plain = Buffer.from(pdf).toString('latin1');
  const all = [plain, ...textStreams(pdf)].join('\n');
  return (all.match(/\/Type\s*\/Page(?![a-zA-Z])/g) ?? []).length;
}

/** Saved parameters as an outside record might hold them: wrong types, zeros, huge and odd values. */
export function hostileParams(seed: number, keys: readonly string[]): Record<string, unknown> {
  const values: unknown[] = [0, -1, 1e9, Number.NaN, Number.POSITIVE_INFINITY, '3', 'abc', null, true, [], {}, 2.5, 'random', 1e-9];
  const out: Record<string, unknown> = { seed };
  keys.forEach((key, k) => {
    out[key] = values[(seed * 7 + k * 3) % values.length];
  });
  return out;
}
