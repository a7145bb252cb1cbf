// Stand-ins shared by the workspace's tests: a local storage and a scripted desktop host.

import type { WorkspaceIo } from '../workspace/workspaceIo';

/** A Map-backed local storage; `failing` makes every call throw, like a storage that is denied. */
export class MemoryStorage implements Storage {
  private readonly entries = new Map<string, string>();
  failing = false;

  get length(): number {
    return this.entries.size;
  }
  clear(): void {
    this.check();
    this.entries.clear();
  }
  getItem(key: string): string | null {
    this.check();
    return this.entries.get(key) ?? null;
  }
  key(index: number): string | null {
    return [...this.entries.keys()][index] ?? null;
  }
  removeItem(key: string): void {
    this.check();
    this.entries.delete(key);
  }
  setItem(key: string, value: string): void {
    this.check();
    this.entries.set(key, String(value));
  }
  private check(): void {
    if (this.failing) throw new Error('storage denied');
  }
}

export function installMemoryStorage(): MemoryStorage {
  const storage = new MemoryStorage();
  Object.defineProperty(globalThis, 'localStorage', { value: storage, configurable: true, writable: true });
  return storage;
}

/** One call the fake host received, in order: what the chain did and with which arguments. */
export interface HostCall {
  name: string;
  args: unknown[];
}

export interface FakeHostScript {
  desktop?: boolean;
  downloadDir?: () => Promise<string>;
  appCacheDir?: () => Promise<string>;
  mkdir?: (path: string) => Promise<void>;
  writeFile?: (path: string, bytes: Uint8Array) => Promise<void>;
  saveDialog?: () => Promise<string | null>;
  openFolderDialog?: () => Promise<string | null>;
  commands?: Record<string, (args: Record<string, unknown>) => Promise<unknown>>;
}

/** A desktop host that records every call and answers from the script (defaults: all succeed). */
export function fakeHost(script: FakeHostScript = {}): WorkspaceIo & { calls: HostCall[] } {
  const calls: HostCall[] = [];
  const record = (name: string, ...args: unknown[]) => calls.push({ name, args });
  return {
    calls,
    isDesktop: () => script.desktop ?? true,
    downloadDir: async () => {
      record('downloadDir');
      return script.downloadDir ? script.downloadDir() : '/home/parent/Downloads';
    },
    appCacheDir: async () => {
      record('appCacheDir');
      return script.appCacheDir ? script.appCacheDir() : '/home/parent/.cache/paxolune';
    },
    join: async (...parts: string[]) => parts.join('/'),
    mkdir: async (path: string, options?: { recursive?: boolean }) => {
      record('mkdir', path, options);
      if (script.mkdir) await script.mkdir(path);
    },
    writeFile: async (path: string, bytes: Uint8Array) => {
      record('writeFile', path, bytes.length);
      if (script.writeFile) await script.writeFile(path, bytes);
    },
    saveDialog: async (options) => {
      record('saveDialog', options);
      return script.saveDialog ? script.saveDialog() : null;
    },
    openFolderDialog: async (options) => {
      record('openFolderDialog', options);
      return script.openFolderDialog ? script.openFolderDialog() : null;
    },
    invoke: async <T,>(command: string, args: Record<string, unknown> = {}): Promise<T> => {
      record(command, args);
      const answer = script.commands?.[command];
      if (!answer) throw `${command}: no such command`;
      return (await answer(args)) as T;
    },
  };
}
