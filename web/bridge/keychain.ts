// One named secret at a time in the user's credential store (the session tokens live here).
import { invoke } from './invoke';

/** Resolves with the stored value, or null when there is none. */
export function readSecret(name: string): Promise<string | null> {
  return invoke<string | null>('plugin:keychain|read', { name });
}

export function writeSecret(name: string, value: string): Promise<void> {
  return invoke<null>('plugin:keychain|write', { name, value }).then(() => undefined);
}

export function deleteSecret(name: string): Promise<void> {
  return invoke<null>('plugin:keychain|delete', { name }).then(() => undefined);
}
