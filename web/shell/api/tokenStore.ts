// The session's two tokens. They persist in the host's credential store (one item each) and are
// mirrored in memory, because every request reads them synchronously. They never go to local
// storage, a file or a log.

/** Where the tokens persist between runs; the desktop host's credential store in the application. */
export interface CredentialStore {
  read(name: string): Promise<string | null>;
  write(name: string, value: string): Promise<void>;
  remove(name: string): Promise<void>;
}

export interface TokenPair {
  access: string | null;
  refresh: string | null;
}

export const ACCESS_TOKEN_ITEM = 'paxolune.access_token';
export const REFRESH_TOKEN_ITEM = 'paxolune.refresh_token';
/** Earlier installations kept the tokens in local storage under the same names. */
const LEGACY_KEYS = { access: ACCESS_TOKEN_ITEM, refresh: REFRESH_TOKEN_ITEM } as const;

let memory: TokenPair = { access: null, refresh: null };
let backing: CredentialStore | null = null;
// Writes reach the credential store in the order they were made, so a quick sign-out after a
// renewal never leaves the renewed pair behind.
let pendingWrites: Promise<void> = Promise.resolve();

function usable(value: unknown): value is string {
  return typeof value === 'string' && value !== '';
}

function browserStorage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

async function readItem(store: CredentialStore, name: string): Promise<string | null> {
  try {
    const value = await store.read(name);
    return usable(value) ? value : null;
  } catch (error) {
    console.warn(`[api] credential_read_failed item=${name}`, error);
    return null;
  }
}

function persist(name: string, value: string | null): Promise<void> {
  const store = backing;
  if (!store) return pendingWrites;
  pendingWrites = pendingWrites.then(async () => {
    try {
      if (value === null) await store.remove(name);
      else await store.write(name, value);
    } catch (error) {
      console.warn(`[api] credential_write_failed item=${name}`, error);
    }
  });
  return pendingWrites;
}

/**
 * Loads the pair before the first request and before the sign-in guard decides. `store` is null
 * outside the desktop host (a plain browser): the tokens then live in memory for this page only.
 * Tokens left in local storage by an earlier installation are moved into the credential store;
 * the old keys are removed only once that write has succeeded, so a failing store loses nothing.
 */
export async function loadTokenStore(store: CredentialStore | null): Promise<void> {
  backing = store;
  memory = { access: null, refresh: null };
  if (store) {
    memory.access = await readItem(store, ACCESS_TOKEN_ITEM);
    memory.refresh = await readItem(store, REFRESH_TOKEN_ITEM);
  }

  const storage = browserStorage();
  const legacy = {
    access: storage?.getItem(LEGACY_KEYS.access) ?? null,
    refresh: storage?.getItem(LEGACY_KEYS.refresh) ?? null,
  };
  if (!usable(legacy.access) && !usable(legacy.refresh)) return;

  memory = { access: usable(legacy.access) ? legacy.access : null, refresh: usable(legacy.refresh) ? legacy.refresh : null };
  if (!store) return;
  try {
    for (const [name, value] of [
      [ACCESS_TOKEN_ITEM, memory.access],
      [REFRESH_TOKEN_ITEM, memory.refresh],
    ] as const) {
      if (value === null) await store.remove(name);
      else await store.write(name, value);
    }
  } catch (error) {
    console.warn('[api] credential_migrate_failed kept=local_storage', error);
    return;
  }
  storage?.removeItem(LEGACY_KEYS.access);
  storage?.removeItem(LEGACY_KEYS.refresh);
  console.info('[api] tokens_migrated to=credential_store');
}

/** The current pair, read at the moment of every request. */
export function readTokens(): TokenPair {
  return { ...memory };
}

/** Stores each non-empty token and removes the entry of each missing or empty one. */
export function saveTokens(access: string | null | undefined, refresh: string | null | undefined): Promise<void> {
  memory = { access: usable(access) ? access : null, refresh: usable(refresh) ? refresh : null };
  persist(ACCESS_TOKEN_ITEM, memory.access);
  return persist(REFRESH_TOKEN_ITEM, memory.refresh);
}

export function clearTokens(): Promise<void> {
  return saveTokens(null, null);
}

export function hasAccessToken(): boolean {
  return memory.access !== null;
}

export function getRefreshToken(): string | null {
  return memory.refresh;
}

/** Resolves when every write made so far has reached the credential store. */
export function tokenWritesSettled(): Promise<void> {
  return pendingWrites;
}
