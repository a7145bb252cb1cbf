// HTTP requests made by the host for the page (the service client's only road to the service).
// Loaded as its own chunk: `await import('../bridge/http')`. Only destinations in the host's
// HTTP scope are reached; anything else is refused before a connection is made.
import { invoke } from './invoke';

export interface HttpRequestInit {
  method?: string;
  headers?: Record<string, string>;
  body?: string;
  timeoutMs?: number;
}

export interface HttpResponse {
  status: number;
  statusText: string;
  headers: Record<string, string>;
  body: string;
}

/** Rejects with a plain string on a network failure, a time-out or a refused destination. */
export function httpFetch(url: string, init: HttpRequestInit = {}): Promise<HttpResponse> {
  return invoke<HttpResponse>('plugin:http|fetch', {
    url,
    method: init.method ?? 'GET',
    headers: init.headers ?? {},
    body: init.body ?? null,
    timeoutMs: init.timeoutMs ?? null,
  });
}
