// A sheet that came out with a picture missing where its page needed it is still handed over, so
// the parent sees what went wrong, but it is not what was asked for: the preview says so, export
// and print ask first, and the drawer leaves it out of the history. The mark travels with the
// finished bytes, so the generator contract stays as it is.

import type { PDFDocument } from 'pdf-lib';

const incomplete = new WeakSet<Uint8Array>();

/** Marks a generator's finished bytes as a sheet with a failed picture; returns them. */
export function markIncompleteSheet<T extends Uint8Array>(bytes: T): T {
  incomplete.add(bytes);
  return bytes;
}

export function isIncompleteSheet(bytes: Uint8Array): boolean {
  return incomplete.has(bytes);
}

/** Pictures (slugs or addresses) a document's pages needed and could not have, by document. */
const missingByDocument = new WeakMap<PDFDocument, Set<string>>();

/** Writes down a picture a page of `doc` needed and could not have. */
export function noteMissingPicture(doc: PDFDocument, picture: string): void {
  let missing = missingByDocument.get(doc);
  if (!missing) {
    missing = new Set();
    missingByDocument.set(doc, missing);
  }
  missing.add(picture);
}

export function missingPictures(doc: PDFDocument): readonly string[] {
  return [...(missingByDocument.get(doc) ?? [])];
}
