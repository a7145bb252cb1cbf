// The application's and the user's folders, resolved by the host, and path joining.
import { invoke } from './invoke';

/** Folder names the host resolves; the application folders are named after the identifier. */
export type BaseDirectory = 'appCache' | 'appConfig' | 'appData' | 'temp' | 'download' | 'document' | 'desktop';

function resolveDirectory(directory: BaseDirectory): Promise<string> {
  return invoke<string>('plugin:path|resolve_directory', { directory });
}

export const appCacheDir = (): Promise<string> => resolveDirectory('appCache');
export const appConfigDir = (): Promise<string> => resolveDirectory('appConfig');
export const appDataDir = (): Promise<string> => resolveDirectory('appData');
export const tempDir = (): Promise<string> => resolveDirectory('temp');
export const downloadDir = (): Promise<string> => resolveDirectory('download');
export const documentDir = (): Promise<string> => resolveDirectory('document');
export const desktopDir = (): Promise<string> => resolveDirectory('desktop');

/** Joins path parts the way the host's file system does ("/" separators, no normalisation). */
export function join(...parts: string[]): Promise<string> {
  return invoke<string>('plugin:path|join', { paths: parts });
}
