// File names that reach a path. Titles and captions come from the service, so a name is made
// safe before it is joined to a folder: it must stay one plain file inside the folder the user
// picked (or the cache's "prints" folder), never climb out of it or hide itself.

const FALLBACK_NAME = 'paxolune';

// Path separators of every platform, C0 and C1 control characters and DEL.
// eslint-disable-next-line no-control-regex
const UNSAFE_CHARACTERS = /[/\\\u0000-\u001f\u007f-\u009f]/g;

/**
 * Replaces path separators, control characters and leading dots with "_". A name that is empty
 * (or would be) becomes a neutral product name, so that no dialog opens on a bare folder.
 */
export function safeFileName(name: string): string {
  const cleaned = String(name ?? '')
    .replace(UNSAFE_CHARACTERS, '_')
    .replace(/^\.+/, (dots) => '_'.repeat(dots.length));
  return cleaned.trim() === '' ? FALLBACK_NAME : cleaned;
}

/**
 * The file name of page `page` (1-based) of an `total`-page image export: "<base>.png" for a
 * single page, else "<base>-<page>.png" with the page number padded to the digits of the total.
 */
export function pageImageFileName(base: string, page: number, total: number): string {
  if (total <= 1) return `${base}.png`;
  const width = String(total).length;
  return `${base}-${String(page).padStart(width, '0')}.png`;
}

/** The three outputs of the drawer: a PDF file, PNG pages and a print copy. */
export type OutputKind = 'export' | 'export-image' | 'print';

/**
 * The drawer's file name for an output of `code`, taken at `ms` (milliseconds since the epoch).
 * For PNG pages it is the base name; the page suffix and ".png" are added per page.
 */
export function outputFileName(kind: OutputKind, code: string, answer: boolean, ms: number): string {
  const stem = answer ? `${code}-answer-${ms}` : `${code}-${ms}`;
  switch (kind) {
    case 'export':
      return `${stem}.pdf`;
    case 'export-image':
      return stem;
    case 'print':
      return `paxolune-${stem}.pdf`;
  }
}
