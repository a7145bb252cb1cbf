// Writing finished sheets to disk: one PDF through the save dialog, PNG pages into a folder
// chosen in the folder dialog, or, outside the desktop host, plain browser downloads.

import { bridgeIo } from './bridgeIo';
import { pageImageFileName, safeFileName } from './fileNames';
import { LAST_SAVE_DIR_KEY, readSetting, writeSetting } from './settings';
import type { WorkspaceIo } from './workspaceIo';

export { getPreferredExportFormat, setPreferredExportFormat } from './exportFormat';
export type { ExportFormat } from './exportFormat';

/** Whether the page runs inside the desktop host (native dialogs) or a browser (downloads). */
export function isDesktop(io: WorkspaceIo = bridgeIo): boolean {
  return io.isDesktop();
}

function separatorOf(path: string): '/' | '\\' {
  return path.includes('/') ? '/' : '\\';
}

/** Remembers the folder of a saved file: the text before its last separator, when there is any. */
function rememberFolderOf(chosenPath: string): void {
  const cut = chosenPath.lastIndexOf(separatorOf(chosenPath));
  const folder = cut < 0 ? '' : chosenPath.slice(0, cut);
  if (folder) writeSetting(LAST_SAVE_DIR_KEY, folder);
}

async function downloadFolder(io: WorkspaceIo): Promise<string | null> {
  try {
    return (await io.downloadDir()) || null;
  } catch {
    return null;
  }
}

/** Saves one PDF through the save dialog; false when the user cancelled it. */
export async function savePdfWithDialog(
  bytes: Uint8Array,
  fileName: string,
  io: WorkspaceIo = bridgeIo,
): Promise<boolean> {
  const name = safeFileName(fileName);
  const lastFolder = readSetting(LAST_SAVE_DIR_KEY);
  const startFolder = lastFolder || (await downloadFolder(io));
  const defaultPath = startFolder ? `${startFolder}${separatorOf(startFolder)}${name}` : name;
  const chosen = await io.saveDialog({ defaultPath, filters: [{ name: 'PDF 文档', extensions: ['pdf'] }] });
  if (!chosen) return false;
  await io.writeFile(chosen, bytes);
  rememberFolderOf(chosen);
  return true;
}

/**
 * Writes the PNG pages into a folder chosen in the folder dialog, one after the other, and
 * answers the folder; null when the user cancelled. The pages may still be rendering: the dialog
 * opens at once (it names `pageCount` pages) and the writing waits for them, so the parent's
 * choice and the rendering overlap. A failure part-way leaves the pages written so far and does
 * not move the remembered folder.
 */
export async function saveImagesToFolder(
  images: Uint8Array[] | Promise<Uint8Array[]>,
  baseName: string,
  io: WorkspaceIo = bridgeIo,
  pageCount?: number,
): Promise<string | null> {
  const base = safeFileName(baseName);
  const lastFolder = readSetting(LAST_SAVE_DIR_KEY);
  const downloads = await downloadFolder(io);
  const count = Array.isArray(images) ? images.length : (pageCount ?? 0);
  const folder = await io.openFolderDialog({
    title: count > 0 ? `选择保存位置（共 ${count} 张）` : '选择保存位置',
    defaultPath: lastFolder || downloads || undefined,
  });
  // Nothing chosen, or several folders (a list): there is no one place to write to.
  if (typeof folder !== 'string' || folder === '') return null;
  const pages = await images;
  const separator = separatorOf(folder);
  for (let i = 0; i < pages.length; i++) {
    await io.writeFile(`${folder}${separator}${pageImageFileName(base, i + 1, pages.length)}`, pages[i]);
  }
  writeSetting(LAST_SAVE_DIR_KEY, folder);
  return folder;
}

/** Hands the bytes to the browser as a download under the file name. */
export function downloadBlob(bytes: Uint8Array, fileName: string, type = 'application/pdf'): void {
  const blob = new Blob([bytes as BlobPart], { type });
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = safeFileName(fileName);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

const PAUSE_BETWEEN_DOWNLOADS_MS = 200;

/** Downloads every page as its own PNG file, a short pause apart so the browser takes them all. */
export async function downloadImages(images: Uint8Array[], baseName: string): Promise<void> {
  const base = safeFileName(baseName);
  for (let i = 0; i < images.length; i++) {
    if (i > 0) await new Promise((resolve) => setTimeout(resolve, PAUSE_BETWEEN_DOWNLOADS_MS));
    downloadBlob(images[i], pageImageFileName(base, i + 1, images.length), 'image/png');
  }
}

/** Saves a PDF the way this page can: the save dialog in the desktop host, else a download. */
export async function exportPdf(bytes: Uint8Array, fileName: string, io: WorkspaceIo = bridgeIo): Promise<boolean> {
  if (io.isDesktop()) return savePdfWithDialog(bytes, fileName, io);
  downloadBlob(bytes, fileName);
  return true;
}

/** Saves PNG pages the way this page can: a chosen folder in the desktop host, else downloads. */
export async function exportImages(
  images: Uint8Array[],
  baseName: string,
  io: WorkspaceIo = bridgeIo,
): Promise<boolean> {
  if (io.isDesktop()) return (await saveImagesToFolder(images, baseName, io)) !== null;
  await downloadImages(images, baseName);
  return true;
}
