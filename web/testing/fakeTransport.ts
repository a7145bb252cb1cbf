// Helpers for the shell's unit tests: a scripted service behind the client's transport seam,
// and a local storage for Node.
import type { HttpAnswer, HttpRequest, HttpTransport } from '../shell/api/transport';

export interface SentRequest extends HttpRequest {
  url: string;
  /** Path and query, without the service address. */
  path: string;
  json: unknown;
}

export type Responder = (request: SentRequest) => HttpAnswer | Promise<HttpAnswer>;

export function reply(status: number, body: unknown, statusText = status === 200 ? 'OK' : ''): HttpAnswer {
  return {
    status,
    statusText,
    headers: { 'content-type': 'application/json' },
    body: typeof body === 'string' ? body : JSON.stringify(body),
  };
}

export function ok(data?: unknown): HttpAnswer {
  return reply(200, data === undefined ? { code: 0, msg: 'ok' } : { code: 0, msg: 'ok', data });
}

/** A transport that records every request and answers through `respond`. */
export function scriptedService(respond: Responder): { transport: HttpTransport; sent: SentRequest[] } {
  const sent: SentRequest[] = [];
  const transport: HttpTransport = async (url, request) => {
    const path = url.replace(/^https?:\/\/[^/]+/, '');
    const entry: SentRequest = {
      ...request,
      headers: { ...request.headers },
      url,
      path,
      json: request.body === undefined ? undefined : JSON.parse(request.body),
    };
    sent.push(entry);
    return respond(entry);
  };
  return { transport, sent };
}

/** A promise with its resolve handle, to hold an answer back until a test lets it go. */
export function deferred<T>(): { promise: Promise<T>; resolve: (value: T) => void } {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

class MemoryStorage implements Storage {
  private items = new Map<string, string>();
  get length() {
    return this.items.size;
  }
  clear() {
    this.items.clear();
  }
  getItem(key: string) {
    return this.items.has(key) ? this.items.get(key)! : null;
  }
  key(index: number) {
    return [...this.items.keys()][index] ?? null;
  }
  removeItem(key: string) {
    this.items.delete(key);
  }
  setItem(key: string, value: string) {
    this.items.set(key, String(value));
  }
}

/** Gives Node a fresh, empty local storage. */
export function installMemoryStorage(): Storage {
  const storage = new MemoryStorage();
  Object.defineProperty(globalThis, 'localStorage', { value: storage, configurable: true, writable: true });
  return storage;
}
