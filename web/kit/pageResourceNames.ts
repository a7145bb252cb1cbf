import { PDFPageLeaf, type PDFName, type PDFRef } from 'pdf-lib';

// pdf-lib names a page's font or picture afresh every time it is used: each `drawText` with a
// font of its own adds two entries to the page's font resources (the font, then the page's
// previous font again), each `drawImage` one to its pictures, and every new name is checked
// against all earlier ones. A drill page drawing a hundred texts ends with some two hundred names
// for its three fonts: a tenth of the sheet's time went to naming, the file carries the names, and
// the renderer reads them all. A page here names each font and each picture once and uses that
// name again; the drawing is the same.

type Namer = (this: PDFPageLeaf, tag: string, ref: PDFRef) => PDFName;

function nameOnce(method: 'newFontDictionary' | 'newXObject', resources: 'Font' | 'XObject'): void {
  const name: Namer = PDFPageLeaf.prototype[method];
  const namesOfPage = new WeakMap<PDFPageLeaf, Map<PDFRef, PDFName>>();
  PDFPageLeaf.prototype[method] = function (this: PDFPageLeaf, tag: string, ref: PDFRef): PDFName {
    let names = namesOfPage.get(this);
    if (!names) namesOfPage.set(this, (names = new Map()));
    const known = names.get(ref);
    // The name is used again only while the page's resources still give it this object.
    if (known && this.normalizedEntries()[resources].get(known) === ref) return known;
    const fresh = name.call(this, tag, ref);
    names.set(ref, fresh);
    return fresh;
  };
}

let installed = false;

/** Makes every page name each of its fonts and pictures once (for the life of the page). */
export function nameEachResourceOnce(): void {
  if (installed) return;
  installed = true;
  nameOnce('newFontDictionary', 'Font');
  nameOnce('newXObject', 'XObject');
}
