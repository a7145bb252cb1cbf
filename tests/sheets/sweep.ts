// Shared checks for sweeping a group of generators: every variant of a sheet (plain, answer, no
// font, hostile saved parameters) must come out with the page count the generator reports and with
// drawing operators that carry only finite numbers.
import { decodePDFRawStream, PDFArray, PDFDocument, PDFRawStream, type PDFRef } from 'pdf-lib';
import type { WorksheetGenerator } from '../../web/kit/generator';
import { normalizeParams } from '../../web/tools';

/** Saved parameters no panel produces: the generator must neither throw nor draw NaN from them. */
export const HOSTILE_PARAMS: readonly Record<string, unknown>[] = [
  {},
  { count: 1e9, rows: 'many', topic: 'toString', seed: Number.NaN, maxCount: -4, decorate: 'yes' },
  { count: -2, rows: 0, topic: '__proto__', seed: 2 ** 60, maxCount: 1e6, groupsPerPage: 5, grid: '9x9', kinds: 0, targetKinds: 7 },
  { count: '3', rows: 5.5, topic: null, seed: '12', setSize: Infinity, groupSize: -1, mode: 42 },
];

/** The decoded content streams of every page, as text. */
export async function pageContentStreams(bytes: Uint8Array): Promise<string[]> {
  const doc = await PDFDocument.load(bytes);
  return doc.getPages().map((page) => {
    const contents = page.node.Contents();
    const refs: unknown[] = contents instanceof PDFArray ? contents.asArray() : [contents];
    return refs
      .map((ref) => doc.context.lookup(ref as PDFRef))
      .map((stream) => (stream instanceof PDFRawStream ? Buffer.from(decodePDFRawStream(stream).decode()).toString('latin1') : ''))
      .join('\n');
  });
}

/** Numbers a broken layout writes into a content stream. */
export function nonFiniteNumbers(stream: string): string[] {
  return stream.match(/NaN|-?Infinity|undefined/g) ?? [];
}

/** Page count of a finished document. */
export async function documentPageCount(bytes: Uint8Array): Promise<number> {
  return (await PDFDocument.load(bytes)).getPageCount();
}

/** Parameters as the drawer hands them over after reading a saved record. */
export function savedParams(generator: WorksheetGenerator, raw: Record<string, unknown>) {
  return normalizeParams(generator.code, raw)!;
}
