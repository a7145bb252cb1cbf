// What the export and print code needs from the desktop host, gathered in one record so that
// the code reads as the product's steps and tests can stand in for the host. The real record
// (bridgeIo.ts) goes through web/bridge/.

export interface FileFilter {
  name: string;
  extensions: string[];
}

export interface WorkspaceIo {
  /** True inside the desktop host; false in a plain browser. */
  isDesktop(): boolean;
  downloadDir(): Promise<string>;
  appCacheDir(): Promise<string>;
  join(...parts: string[]): Promise<string>;
  mkdir(path: string, options?: { recursive?: boolean }): Promise<void>;
  writeFile(path: string, bytes: Uint8Array): Promise<void>;
  /** The chosen path, or null when the dialog was cancelled. */
  saveDialog(options: { title?: string; defaultPath?: string; filters?: FileFilter[] }): Promise<string | null>;
  /** The chosen folder, or null when the dialog was cancelled. */
  openFolderDialog(options: { title?: string; defaultPath?: string }): Promise<string | null>;
  /** A native command of the host by name; rejects with the command's error text. */
  invoke<T>(command: string, args?: Record<string, unknown>): Promise<T>;
}
