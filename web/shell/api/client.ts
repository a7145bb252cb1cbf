// ApiClient, the front end's only road to the service: it builds each request, carries the
// session's two tokens, renews them once on a 401 and sends the request again, and hands back the
// reply's envelope with snake_case keys, or null. It never throws.
import { serviceBaseUrl } from '../../config';
import type { ApiEnvelope } from './records';
import { loadTransport, type HttpAnswer, type HttpTransport } from './transport';
import { readTokens } from './tokenStore';

/** What one attempt to renew the tokens came to. */
export type RefreshOutcome =
  /** A new pair is stored. */
  | 'renewed'
  /** The service refused: the session cannot go on. */
  | 'refused'
  /** No answer (network down, server error): the session stays, this request fails. */
  | 'unreachable';

export interface AuthHandlers {
  onAuthFailed?: () => void;
  refreshHandler?: () => Promise<RefreshOutcome>;
}

export interface NetStart {
  method: string;
  path: string;
  request?: string;
  requestHeaders: Record<string, string>;
}

export interface NetFinish {
  status: number;
  response?: string;
  responseHeaders?: Record<string, string>;
  requestHeaders?: Record<string, string>;
  durationMs: number;
  error?: string;
}

/** Optional developer tooling that watches every exchange; the application installs none. */
export interface NetDebugHook {
  startNet?: (start: NetStart) => unknown;
  finishNet?: (id: unknown, finish: NetFinish) => void;
}

declare global {
  // eslint-disable-next-line no-var
  var __paxoluneDebug: NetDebugHook | undefined;
}

export type QueryValue = string | number | boolean | null | undefined;
export type Query = Record<string, QueryValue>;

interface RequestOptions {
  /** False for the renewal request itself: its own 401 must not wait for itself. */
  renewOnUnauthorized?: boolean;
}

/** Scheme and host of the service, without a trailing slash; every request path is appended to it. */
export const apiBaseUrl = serviceBaseUrl;

// The bridge starts loading as soon as the page starts; every request awaits that one load.
let transport: Promise<HttpTransport> = loadTransport();
transport.catch(() => undefined); // a failed load is reported by each request that needs it

/** Replaces the transport (tests, and tools that talk to the service from Node). */
export function replaceTransport(next: HttpTransport | Promise<HttpTransport>): void {
  transport = Promise.resolve(next);
  transport.catch(() => undefined);
}

let handlers: AuthHandlers = {};
let runningRefresh: Promise<boolean> | null = null;

/** Installs the two handlers of the 401 road; installing again replaces both. */
export function setAuthHandlers(next: AuthHandlers): void {
  handlers = { ...next };
}

/** "?page=1&page_size=20": unset and empty values are left out; nothing when none remains. */
export function encodeQuery(query?: Query): string {
  if (!query) return '';
  const pairs = new URLSearchParams();
  for (const [key, value] of Object.entries(query)) {
    if (value === null || value === undefined || value === '') continue;
    pairs.append(key, String(value));
  }
  const text = pairs.toString();
  return text ? `?${text}` : '';
}

/** The headers of one attempt, and the access token they carry. */
function buildHeaders(): { headers: Record<string, string>; access: string | null } {
  const { access, refresh } = readTokens();
  const headers: Record<string, string> = { 'Content-Type': 'application/json' };
  if (access) headers.Authorization = `Bearer ${access}`;
  if (refresh) headers['x-refresh-token'] = refresh;
  return { headers, access };
}

/** The header map shown to developer tooling: never the token values. */
function withoutSecrets(headers: Record<string, string>): Record<string, string> {
  const shown: Record<string, string> = {};
  for (const [name, value] of Object.entries(headers)) {
    const lower = name.toLowerCase();
    if (lower === 'authorization' || lower === 'x-refresh-token') continue;
    shown[name] = value;
  }
  return shown;
}

/** userId → user_id at every depth; values, strings included, stay as they are. */
export function toSnakeCase(key: string): string {
  return key.replace(/[A-Z]/g, (capital) => `_${capital.toLowerCase()}`);
}

export function toSnakeCaseKeys<T = unknown>(value: unknown): T {
  if (Array.isArray(value)) return value.map((item) => toSnakeCaseKeys(item)) as T;
  if (value !== null && typeof value === 'object') {
    const out: Record<string, unknown> = {};
    for (const [key, inner] of Object.entries(value)) out[toSnakeCase(key)] = toSnakeCaseKeys(inner);
    return out as T;
  }
  return value as T;
}

/**
 * One renewal at a time. Requests that meet a 401 while a renewal runs wait for it and are sent
 * again with the new pair, so a start with an expired access token renews once and then goes on.
 */
export function tryRefresh(): Promise<boolean> {
  if (runningRefresh) return runningRefresh;
  const { refreshHandler, onAuthFailed } = handlers;
  if (!refreshHandler) return Promise.resolve(false);
  runningRefresh = (async () => {
    try {
      const outcome = await refreshHandler();
      if (outcome === 'renewed') return true;
      if (outcome === 'refused') onAuthFailed?.();
      else console.warn('[api] token_refresh_unreachable session=kept');
      return false;
    } catch (error) {
      console.warn('[api] token refresh failed', error);
      onAuthFailed?.();
      return false;
    } finally {
      runningRefresh = null;
    }
  })();
  return runningRefresh;
}

function bodyForHook(body: unknown, json: string | undefined): string | undefined {
  if (body === undefined) return undefined;
  return json ?? String(body);
}

function callHook<K extends keyof NetDebugHook>(name: K, ...args: Parameters<NonNullable<NetDebugHook[K]>>): unknown {
  const hook = globalThis.__paxoluneDebug;
  const member = hook?.[name] as ((...a: unknown[]) => unknown) | undefined;
  if (typeof member !== 'function') return undefined;
  try {
    return member.apply(hook, args);
  } catch (error) {
    console.warn(`[api] debug_hook_failed member=${name}`, error);
    return undefined;
  }
}

/**
 * The one road to the service. Resolves to the reply's envelope (keys in snake_case), or to null
 * when the request could not be completed; it never throws.
 */
export async function apiRequest<T = unknown>(
  method: string,
  path: string,
  body?: unknown,
  query?: Query,
  options: RequestOptions = {},
): Promise<ApiEnvelope<T> | null> {
  const startedAt = Date.now();
  const pathAndQuery = path + encodeQuery(query);
  const url = apiBaseUrl + pathAndQuery;
  let attempt = buildHeaders();
  let json: string | undefined;
  let hookId: unknown;
  const finish = (report: Omit<NetFinish, 'durationMs'>) => {
    if (hookId === null || hookId === undefined) return;
    callHook('finishNet', hookId, { ...report, durationMs: Math.round(Date.now() - startedAt) });
  };

  try {
    json = body === undefined ? undefined : JSON.stringify(body);
  } catch {
    json = undefined;
  }
  const pathOnly = path.split('?')[0];
  console.info(`[api] ${method} ${pathOnly}`);
  hookId = callHook('startNet', {
    method,
    path: pathAndQuery,
    ...(body === undefined ? {} : { request: bodyForHook(body, json) }),
    requestHeaders: withoutSecrets(attempt.headers),
  });

  try {
    if (body !== undefined && json === undefined) throw new Error('request body cannot be written as JSON');
    const send = await transport;
    let answer: HttpAnswer = await send(url, { method, headers: attempt.headers, body: json });
    if (answer.status === 401 && options.renewOnUnauthorized !== false) {
      // Another request may already have renewed the pair while this one was on its way.
      const current = readTokens().access;
      const renewed = (current !== null && current !== attempt.access) || (await tryRefresh());
      if (!renewed) {
        finish({ status: 401, responseHeaders: answer.headers });
        return null;
      }
      attempt = buildHeaders();
      answer = await send(url, { method, headers: attempt.headers, body: json });
    }
    finish({
      status: answer.status,
      response: answer.body,
      responseHeaders: answer.headers,
      requestHeaders: withoutSecrets(attempt.headers),
    });
    if (answer.body === '') return { code: answer.status, msg: answer.statusText };
    const parsed: unknown = JSON.parse(answer.body);
    if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) {
      throw new Error(`reply is not an envelope (HTTP ${answer.status})`);
    }
    return toSnakeCaseKeys<ApiEnvelope<T>>(parsed);
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    finish({ status: 0, error: message });
    console.error(`[api] ${method} ${pathOnly} failed`, error);
    return null;
  }
}

export function apiGet<T = unknown>(path: string, query?: Query): Promise<ApiEnvelope<T> | null> {
  return apiRequest<T>('GET', path, undefined, query);
}

export function apiPost<T = unknown>(path: string, body: unknown): Promise<ApiEnvelope<T> | null> {
  return apiRequest<T>('POST', path, body);
}
