import { beforeEach, describe, expect, it, vi } from 'vitest';
import { installMemoryStorage } from '../../testing/fakeTransport';
import {
  ACCESS_TOKEN_ITEM,
  REFRESH_TOKEN_ITEM,
  clearTokens,
  getRefreshToken,
  hasAccessToken,
  loadTokenStore,
  readTokens,
  saveTokens,
  tokenWritesSettled,
  type CredentialStore,
} from './tokenStore';

/** A credential store in memory that can be told to fail, and that logs every call. */
function fakeKeyring(initial: Record<string, string> = {}, failWrites = false) {
  const items = new Map(Object.entries(initial));
  const calls: string[] = [];
  const store: CredentialStore = {
    read: async (name) => {
      calls.push(`read ${name}`);
      return items.get(name) ?? null;
    },
    write: async (name, value) => {
      calls.push(`write ${name}`);
      if (failWrites) throw 'keyring locked';
      items.set(name, value);
    },
    remove: async (name) => {
      calls.push(`remove ${name}`);
      items.delete(name);
    },
  };
  return { store, items, calls };
}

let storage: Storage;
beforeEach(() => {
  vi.restoreAllMocks();
  storage = installMemoryStorage();
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

describe('token store', () => {
  it('loads the pair from the credential store', async () => {
    const keyring = fakeKeyring({ [ACCESS_TOKEN_ITEM]: 'a', [REFRESH_TOKEN_ITEM]: 'r' });
    await loadTokenStore(keyring.store);
    expect(readTokens()).toEqual({ access: 'a', refresh: 'r' });
    expect(hasAccessToken()).toBe(true);
    expect(getRefreshToken()).toBe('r');
  });

  it('writes through to the credential store and removes missing or empty values', async () => {
    const keyring = fakeKeyring();
    await loadTokenStore(keyring.store);
    saveTokens('a1', 'r1');
    expect(readTokens()).toEqual({ access: 'a1', refresh: 'r1' }); // in memory at once
    await tokenWritesSettled();
    expect(Object.fromEntries(keyring.items)).toEqual({ [ACCESS_TOKEN_ITEM]: 'a1', [REFRESH_TOKEN_ITEM]: 'r1' });
    await saveTokens('', 'r2');
    expect(Object.fromEntries(keyring.items)).toEqual({ [REFRESH_TOKEN_ITEM]: 'r2' });
    expect(hasAccessToken()).toBe(false);
    await clearTokens();
    expect(keyring.items.size).toBe(0);
    expect(storage.length).toBe(0);
  });

  it('keeps the order of writes, so a sign-out right after a renewal leaves nothing behind', async () => {
    const keyring = fakeKeyring();
    await loadTokenStore(keyring.store);
    saveTokens('a2', 'r2');
    clearTokens();
    await tokenWritesSettled();
    expect(keyring.items.size).toBe(0);
  });

  it('moves tokens of an earlier installation out of local storage once they are in the store', async () => {
    storage.setItem(ACCESS_TOKEN_ITEM, 'old-a');
    storage.setItem(REFRESH_TOKEN_ITEM, 'old-r');
    const keyring = fakeKeyring();
    await loadTokenStore(keyring.store);
    expect(Object.fromEntries(keyring.items)).toEqual({ [ACCESS_TOKEN_ITEM]: 'old-a', [REFRESH_TOKEN_ITEM]: 'old-r' });
    expect(storage.getItem(ACCESS_TOKEN_ITEM)).toBeNull();
    expect(storage.getItem(REFRESH_TOKEN_ITEM)).toBeNull();
    expect(readTokens()).toEqual({ access: 'old-a', refresh: 'old-r' });
    // the keys go only after both writes
    expect(keyring.calls.filter((c) => c.startsWith('write'))).toHaveLength(2);
  });

  it('keeps the old keys when the credential store refuses the write, and still signs in', async () => {
    storage.setItem(ACCESS_TOKEN_ITEM, 'old-a');
    storage.setItem(REFRESH_TOKEN_ITEM, 'old-r');
    await loadTokenStore(fakeKeyring({}, true).store);
    expect(storage.getItem(ACCESS_TOKEN_ITEM)).toBe('old-a');
    expect(storage.getItem(REFRESH_TOKEN_ITEM)).toBe('old-r');
    expect(readTokens()).toEqual({ access: 'old-a', refresh: 'old-r' });
  });

  it('without a credential store keeps the tokens in memory only and never writes local storage', async () => {
    await loadTokenStore(null);
    await saveTokens('a', 'r');
    expect(readTokens()).toEqual({ access: 'a', refresh: 'r' });
    expect(storage.length).toBe(0);
  });

  it('treats an unreadable credential store as empty', async () => {
    const store: CredentialStore = {
      read: async () => {
        throw 'no session bus';
      },
      write: async () => undefined,
      remove: async () => undefined,
    };
    await loadTokenStore(store);
    expect(readTokens()).toEqual({ access: null, refresh: null });
  });
});
