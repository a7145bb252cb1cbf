// Ends or restarts the application.
import { invoke } from './invoke';

export function exit(code = 0): Promise<void> {
  return invoke<null>('plugin:process|exit', { code }).then(() => undefined);
}

export function relaunch(): Promise<void> {
  return invoke<null>('plugin:process|restart').then(() => undefined);
}
