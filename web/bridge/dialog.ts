// Native dialogs: messages, a yes/no question, a save dialog and a folder picker. A path the
// user picks joins the file scope for the rest of the run, so the page may write there.
import { invoke } from './invoke';

export interface MessageOptions {
  title?: string;
  kind?: 'info' | 'warning' | 'error';
}

export interface AskOptions {
  title?: string;
  okLabel?: string;
  cancelLabel?: string;
  kind?: 'info' | 'warning';
}

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface SaveOptions {
  title?: string;
  defaultPath?: string;
  filters?: DialogFilter[];
}

export interface OpenFolderOptions {
  title?: string;
  defaultPath?: string;
}

export function message(text: string, options: MessageOptions = {}): Promise<void> {
  return invoke<null>('plugin:dialog|message', { message: text, ...options }).then(() => undefined);
}

/** Resolves true when the user chose the affirmative button. */
export function ask(text: string, options: AskOptions = {}): Promise<boolean> {
  return invoke<boolean>('plugin:dialog|ask', { message: text, ...options });
}

/** Resolves with the chosen file path, or null when the user cancelled. */
export function save(options: SaveOptions = {}): Promise<string | null> {
  return invoke<string | null>('plugin:dialog|save', { ...options });
}

/** Resolves with the chosen folder, or null when the user cancelled. */
export function openFolder(options: OpenFolderOptions = {}): Promise<string | null> {
  return invoke<string | null>('plugin:dialog|open', { ...options, directory: true });
}
