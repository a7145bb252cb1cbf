import { isDesktop } from '../../bridge/invoke';
import type { CredentialStore } from './tokenStore';

/**
 * The desktop host's credential store (the user's keyring), or null in a plain browser, where the
 * tokens then live only in the page's memory.
 */
export async function hostCredentialStore(): Promise<CredentialStore | null> {
  if (!isDesktop()) {
    console.info('[api] credential_store kind=page_memory reason=no_desktop_shell');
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
    console.warn('[api] credential_store_unavailable kind=page_memory', error);
    return null;
  }
}
