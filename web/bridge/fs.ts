// Files for the page: folders, existence checks and writing bytes. Every path is checked by the
// host against the file scope (the application's folders, the user's usual folders and whatever
// the user picked in a dialog during this run).
import { invoke, isDesktop } from './invoke';

/** Where the host takes plugin calls that carry bytes: the body is the bytes, the query the arguments. */
export const BYTES_ENDPOINT = 'paxolune://localhost/.paxolune/invoke';

export function mkdir(path: string, options: { recursive?: boolean } = {}): Promise<void> {
  return invoke<null>('plugin:fs|mkdir', { path, recursive: options.recursive === true }).then(() => undefined);
}

export function exists(path: string): Promise<boolean> {
  return invoke<boolean>('plugin:fs|exists', { path });
}

/**
 * Writes the bytes to the file, replacing it. Typed arrays cannot cross the message channel, so
 * the bytes go as the body of a POST to the host's own scheme; the host applies the same grant
 * and scope checks as for any other call and answers errors as plain text.
 */
export async function writeFile(path: string, bytes: Uint8Array): Promise<void> {
  if (!isDesktop()) throw 'plugin:fs|write_file: not running inside the desktop application';
  const command = 'plugin:fs|write_file';
  const query = new URLSearchParams({ command, args: JSON.stringify({ path }) });
  let response: Response;
  try {
    response = await fetch(`${BYTES_ENDPOINT}?${query}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/octet-stream' },
      body: bytes as BodyInit,
    });
  } catch (error) {
    throw `${command}: ${error instanceof Error ? error.message : String(error)}`;
  }
  if (!response.ok) throw await response.text();
}
