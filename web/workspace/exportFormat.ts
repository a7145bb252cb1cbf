import { EXPORT_FORMAT_KEY, readSetting, writeSetting } from './settings';

/** What the drawer's wide export button writes: one PDF file, or one PNG image per page. */
export type ExportFormat = 'pdf' | 'image';

/** "image" only when exactly that is stored; anything else (or no storage) reads as "pdf". */
export function getPreferredExportFormat(): ExportFormat {
  return readSetting(EXPORT_FORMAT_KEY) === 'image' ? 'image' : 'pdf';
}

export function setPreferredExportFormat(format: ExportFormat): void {
  writeSetting(EXPORT_FORMAT_KEY, format);
}
