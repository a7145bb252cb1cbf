import { isDesktop } from '../../bridge/invoke';
import type { CredentialStore } from './tokenStore';

/**
 * The desktop host's credential store (the user's keyring), or null in a plain browser, where the
 * tokens then live only in the page's memory.
 */
export async function hostCredentialStore(): Promise<CredentialStore | null> {
  if (!isDesktop()) {
    console.info('[api] no desktop shell: the session lasts as long as this page');
    return null;
  }
  try {
    const keychain = await import('../../bridge/keychain');
    return {
      read: (name) => keychain.readSecret(name),
      write: (name, value) => keychain.writeSecret(name, value),
      remove: (name) => keychain.deleteSecret(name),
    };
  } catch (error) {
    console.warn('[api] credential store unavailable; the session lasts as long as this page', error);
    return null;
  }
}
