// Opens a link in the user's default application (mailto, tel, http and https only).
import { invoke } from './invoke';

export function openUrl(url: string): Promise<void> {
  return invoke<null>('plugin:opener|open_url', { url }).then(() => undefined);
}
