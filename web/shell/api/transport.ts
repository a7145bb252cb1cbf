import { isDesktop } from '../../bridge/invoke';

export interface HttpRequest {
  method: string;
  headers: Record<string, string>;
  body?: string;
}

export interface HttpAnswer {
  status: number;
  statusText: string;
  /** Header names in lower case. */
  headers: Record<string, string>;
  body: string;
}

/** Sends one request and answers with the whole reply; rejects when no reply arrives. */
export type HttpTransport = (url: string, request: HttpRequest) => Promise<HttpAnswer>;

function lowerCaseNames(headers: Record<string, string>): Record<string, string> {
  const out: Record<string, string> = {};
  for (const [name, value] of Object.entries(headers)) out[name.toLowerCase()] = value;
  return out;
}

/** The browser's own fetch: used outside the desktop host (development server, browser tests). */
export const browserFetchTransport: HttpTransport = async (url, request) => {
  const reply = await fetch(url, { method: request.method, headers: request.headers, body: request.body });
  const headers: Record<string, string> = {};
  reply.headers.forEach((value, name) => {
    headers[name.toLowerCase()] = value;
  });
  return { status: reply.status, statusText: reply.statusText, headers, body: await reply.text() };
};

/**
 * In the desktop application every request goes through the host's HTTP client (no cross-origin
 * rules; only the granted service addresses). Its page-side bridge is a chunk of its own, loaded
 * once on demand. A plain browser has no host to reach, so it talks to the service directly.
 */
export async function loadTransport(): Promise<HttpTransport> {
  if (!isDesktop()) {
    console.info('[api] http_client via=browser_fetch reason=no_desktop_shell');
    return browserFetchTransport;
  }
  const { httpFetch } = await import('../../bridge/http');
  console.info('[api] http_client via=desktop_shell');
  return async (url, request) => {
    const answer = await httpFetch(url, request);
    return { ...answer, headers: lowerCaseNames(answer.headers) };
  };
}
