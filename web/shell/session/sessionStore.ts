import { create } from 'zustand';
import { clearTokens, hasAccessToken } from '../api/tokenStore';
import { useChildStore } from '../children/childStore';

export const EMAIL_KEY = 'paxolune.email';
export const USER_ID_KEY = 'paxolune.user_id';

export interface SessionStore {
  isAuthenticated: boolean;
  email: string | null;
  userId: number | null;
  setSession: (session: { email: string; userId: number | null | undefined }) => void;
  clearSession: () => void;
}

function storage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

/** A user id as a number, or null: never NaN, never 0. */
export function readUserId(value: unknown): number | null {
  if (value === null || value === undefined || value === '') return null;
  const id = Number(value);
  return Number.isFinite(id) && id !== 0 ? id : null;
}

function storedState(): Pick<SessionStore, 'isAuthenticated' | 'email' | 'userId'> {
  const store = storage();
  return {
    isAuthenticated: hasAccessToken(),
    email: store?.getItem(EMAIL_KEY) || null,
    userId: readUserId(store?.getItem(USER_ID_KEY)),
  };
}

/** Who is signed in. Starts from the token store and the saved e-mail and id. */
export const useSessionStore = create<SessionStore>()((set) => ({
  ...storedState(),

  setSession: ({ email, userId }) => {
    const id = readUserId(userId);
    const store = storage();
    store?.setItem(EMAIL_KEY, email);
    if (id === null) store?.removeItem(USER_ID_KEY);
    else store?.setItem(USER_ID_KEY, String(id));
    set({ isAuthenticated: true, email, userId: id });
  },

  clearSession: () => {
    void clearTokens();
    const store = storage();
    store?.removeItem(EMAIL_KEY);
    store?.removeItem(USER_ID_KEY);
    useChildStore.getState().reset();
    set({ isAuthenticated: false, email: null, userId: null });
  },
}));

/** Reads the start state again once the token store has loaded (before the first render). */
export function initSessionStore(): void {
  useSessionStore.setState(storedState());
}
