// Sweeping registered sheets over many inputs: the page count a sheet reports against the pages
// it draws, and the numbers in its drawing (a NaN or an Infinity written into a content stream
// makes readers drop the page or the whole file).
import { PDFDocument } from 'pdf-lib';
import { inflateSync } from 'node:zlib';
import { renderSheet, type SheetRequest } from '../../scripts/sheetTool';

/** Every stream of the file as text, inflated where it is compressed. */
export function streamTexts(bytes: Uint8Array): string[] {
  const raw = Buffer.from(bytes);
  const texts: string[] = [];
  let at = 0;
  for (;;) {
    const start = raw.indexOf('stream', at, 'latin1');
    if (start < 0) break;
    const bodyStart = start + 'stream'.length + (raw[start + 6] === 0x0d ? 2 : 1);
    const end = raw.indexOf('endstream', bodyStart, 'latin1');
    if (end < 0) break;
    const body = raw.subarray(bodyStart, end);
    try {
      texts.push(inflateSync(body).toString('latin1'));
    } catch {
      texts.push(body.toString('latin1'));
    }
    at = end + 'endstream'.length;
  }
  return texts;
}

export interface SweepResult {
  /** What `getPageCount` says for the parameters the sheet was drawn with. */
  counted: number;
  /** Pages in the document. */
  drawn: number;
  /** Content-stream tokens that are not finite numbers. */
  nonFinite: string[];
}

const NON_FINITE = /(?<![A-Za-z])(NaN|-?Infinity)(?![A-Za-z])/g;

export async function sweepSheet(request: SheetRequest): Promise<SweepResult> {
  const result = await renderSheet({ date: '2026-12-17', contentBase: false, ...request });
  const doc = await PDFDocument.load(result.bytes);
  const nonFinite = streamTexts(result.bytes).flatMap((text) => text.match(NON_FINITE) ?? []);
  return { counted: result.pageCount, drawn: doc.getPageCount(), nonFinite };
}

/** Saved parameters as a broken or hostile record might hold them, for every key the sheets use. */
export const HOSTILE_PARAMS: Readonly<Record<string, unknown>> = {
  seed: 1e21,
  count: 1e9,
  pages: Number.POSITIVE_INFINITY,
  perPage: 0,
  rows: -3,
  cols: 'wide',
  linesPerChar: Number.NaN,
  preset: 'custom',
  customChars: '春眠不觉晓'.repeat(2000),
  type: 'essay',
  set: 'no-such-set',
  picturePerPage: 0,
  pictureHint: 'all',
  pictureCategory: 'dinosaurs',
  category: 'dinosaurs',
  level: 'expert',
  group: '堆',
  slug: { nested: true },
  topic: 'no-such-topic',
  mode: 'mystery',
  range: 99,
  itemsPerPage: 0,
  numberStart: -5,
  iconCount: 1e6,
  decorate: 'yes',
  withAnswer: 'no',
  childName: '小明'.repeat(40),
};
