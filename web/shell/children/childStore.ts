import { create } from 'zustand';
import { listChildren } from '../api/endpoints';
import type { ChildProfile } from '../api/records';

export interface ChildStore {
  current: ChildProfile | null;
  list: ChildProfile[];
  loading: boolean;
  /** A load has finished, successfully or not. */
  loaded: boolean;
  refresh: () => Promise<void>;
  upsert: (child: ChildProfile) => void;
  remove: (id: number) => void;
  reset: () => void;
}

/** Keeps the current child by id across reloads; else the first default one; else the first. */
function pickCurrent(list: ChildProfile[], previous: ChildProfile | null): ChildProfile | null {
  return (
    (previous && list.find((child) => child.id === previous.id)) ||
    list.find((child) => child.is_default === true) ||
    list[0] ||
    null
  );
}

/** The account's child profiles and the one the sheets are made for. */
export const useChildStore = create<ChildStore>()((set, get) => ({
  current: null,
  list: [],
  loading: false,
  loaded: false,

  refresh: async () => {
    set({ loading: true });
    try {
      const reply = await listChildren();
      if (reply && reply.code === 0 && reply.data) {
        const list = Array.isArray(reply.data.list) ? reply.data.list : [];
        const current = pickCurrent(list, get().current);
        set({ list, current, loaded: true });
        console.info(`[child] refresh count=${list.length} current_id=${current ? current.id : 'none'}`);
      } else {
        console.warn(`[child] refresh_failed code=${reply?.code} msg=${reply?.msg}`);
        set({ loaded: true });
      }
    } finally {
      set({ loading: false });
    }
  },

  upsert: (child) => {
    const { list, current } = get();
    const at = list.findIndex((entry) => entry.id === child.id);
    const next = at >= 0 ? list.map((entry, i) => (i === at ? child : entry)) : [...list, child];
    set({ list: next, current: current === null || current.id === child.id ? child : current });
  },

  remove: (id) => {
    const { list, current } = get();
    const next = list.filter((entry) => entry.id !== id);
    set({ list: next, current: current && current.id === id ? (next[0] ?? null) : current });
  },

  reset: () => set({ current: null, list: [], loaded: false }),
}));
