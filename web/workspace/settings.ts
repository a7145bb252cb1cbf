// User settings of the workspace live in the web view's local storage. Storage can be missing
// (a page without it) or throw (quota, privacy mode); every reader here falls back to "unset"
// and every writer gives up quietly, because a lost preference must never stop an export.

export const LAST_SAVE_DIR_KEY = 'paxolune_last_save_dir';
export const EXPORT_FORMAT_KEY = 'paxolune.export.preferred_format';
export const PREFERRED_PRINTER_KEY = 'paxolune.printer.preferred';

function storage(): Storage | undefined {
  return typeof localStorage === 'undefined' ? undefined : localStorage;
}

/** The stored text, or null when it is absent or storage cannot be read. */
export function readSetting(key: string): string | null {
  try {
    return storage()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

/** Stores the text, or removes the key for null. Storage errors are ignored. */
export function writeSetting(key: string, value: string | null): void {
  try {
    const target = storage();
    if (!target) return;
    if (value === null) target.removeItem(key);
    else target.setItem(key, value);
  } catch {
    // A preference that cannot be stored is simply not remembered.
  }
}
