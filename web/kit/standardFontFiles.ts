// The outlines the renderer draws the standard PDF fonts with. A sheet names Helvetica and
// Helvetica-Bold (digits and Latin labels) without embedding them, as PDF allows; without these
// files the renderer falls back to writing that text with whatever sans-serif font the system
// has, so the preview and the PNG pages showed different figures from the printed PDF, and every
// preview loaded the system's font again. The files are the application's own assets, read only
// when a sheet uses them.

const files = import.meta.glob('../../node_modules/pdfjs-dist/standard_fonts/*.{ttf,pfb}', {
  query: '?url',
  import: 'default',
  eager: true,
}) as Record<string, string>;

const urlByFileName = new Map(Object.entries(files).map(([path, url]) => [path.slice(path.lastIndexOf('/') + 1), url]));

// Every preview is a new document that asks again; the bytes are read once per page life (the
// renderer copies what it is given into its worker, so one copy serves every document).
const fetched = new Map<string, Promise<Uint8Array>>();

async function read(filename: string, url: string): Promise<Uint8Array> {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${filename}: HTTP ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

/** Hands the renderer a standard font's bytes by file name (the renderer creates one per document). */
export class StandardFontFiles {
  fetch({ kind, filename }: { kind: string; filename: string }): Promise<Uint8Array> {
    const url = kind === 'standardFontDataUrl' ? urlByFileName.get(filename) : undefined;
    if (!url) return Promise.reject(new Error(`the renderer asked for ${kind} ${filename}, which the application does not carry`));
    let bytes = fetched.get(filename);
    if (!bytes) {
      bytes = read(filename, url);
      fetched.set(filename, bytes);
      // A failed read is forgotten, so the next document asks again.
      bytes.catch(() => fetched.delete(filename));
    }
    return bytes;
  }
}
