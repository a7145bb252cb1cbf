import type { GeneratorParams } from '../kit/generator';
import type { Template } from '../shell/api/records';

// The drawer open on a page, kept in the page's storage as the parent changes it. When the web
// view's process ends, the host loads the page again with the address marked `#restored`; the
// drawer then opens again where it was, with the same parameters. Any other start of the page
// drops what is kept: it belongs to a window that was closed.

const KEY = 'paxolune.openDrawer';
/** The mark the host puts on the address of a page it loads again after its process ended. */
export const RESTORED_MARK = '#restored';

export interface OpenDrawerRecord {
  /** The route the drawer was opened on. */
  path: string;
  template: Template;
  params: GeneratorParams;
  replayMode: boolean;
  /** Which drawer wrote it: only that one takes it back when it closes. */
  owner: string;
}

export function rememberOpenDrawer(record: OpenDrawerRecord): void {
  try {
    localStorage.setItem(KEY, JSON.stringify(record));
  } catch {
    // A page without storage simply restores nothing.
  }
}

/** Forgets the record when `owner` wrote it. */
export function forgetOpenDrawer(owner: string): void {
  try {
    const kept = localStorage.getItem(KEY);
    if (kept && (JSON.parse(kept) as { owner?: unknown }).owner === owner) localStorage.removeItem(KEY);
  } catch {
    // Nothing kept, nothing to forget.
  }
}

/** Drops whatever is kept (a page started afresh). */
export function dropOpenDrawer(): void {
  try {
    localStorage.removeItem(KEY);
  } catch {
    // Nothing kept.
  }
}

/** The drawer that was open on `path` when the page went, or null; a record that does not read right is dropped. */
export function openDrawerOn(path: string): OpenDrawerRecord | null {
  let record: unknown;
  try {
    const kept = localStorage.getItem(KEY);
    if (!kept) return null;
    record = JSON.parse(kept);
  } catch {
    return null;
  }
  const ok =
    typeof record === 'object' &&
    record !== null &&
    (record as OpenDrawerRecord).path === path &&
    typeof (record as OpenDrawerRecord).template?.code === 'string' &&
    typeof (record as OpenDrawerRecord).params === 'object' &&
    (record as OpenDrawerRecord).params !== null;
  if (!ok) {
    try {
      localStorage.removeItem(KEY);
    } catch {
      // Already gone.
    }
    return null;
  }
  return record as OpenDrawerRecord;
}
