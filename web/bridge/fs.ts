// Files for the page: folders, existence checks and writing bytes. Every path is checked by the
// host against the file scope (the application's folders, the user's usual folders and whatever
// the user picked in a dialog during this run).
import { handler, invoke } from './invoke';

export function mkdir(path: string, options: { recursive?: boolean } = {}): Promise<void> {
  return invoke<null>('plugin:fs|mkdir', { path, recursive: options.recursive === true }).then(() => undefined);
}

export function exists(path: string): Promise<boolean> {
  return invoke<boolean>('plugin:fs|exists', { path });
}

/**
 * Writes the bytes to the file, replacing it. Typed arrays cannot cross the message channel, so
 * the bytes go as the body of a POST to the host's own scheme, sent by the host's page script
 * (which adds the run's token); the host applies the same grant and scope checks as for any
 * other call and answers errors as plain text.
 */
export async function writeFile(path: string, bytes: Uint8Array): Promise<void> {
  const command = 'plugin:fs|write_file';
  const postBytes = handler()?.postBytes;
  if (!postBytes) throw `${command}: not running inside the desktop application`;
  const query = new URLSearchParams({ command, args: JSON.stringify({ path }) });
  let response: Response;
  try {
    response = await postBytes(query.toString(), bytes);
  } catch (error) {
    throw `${command}: ${error instanceof Error ? error.message : String(error)}`;
  }
  if (!response.ok) throw await response.text();
}
