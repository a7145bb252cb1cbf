// The page's own print, through the system print dialog of the host.
import { invoke } from './invoke';

export function printPage(): Promise<void> {
  return invoke<null>('plugin:webview|print').then(() => undefined);
}
