import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { apiGet, apiPost, apiRequest, encodeQuery, setAuthHandlers, toSnakeCase, replaceTransport, type RefreshOutcome } from './client';
import { getTopic, listHistory, listTemplates } from './endpoints';
import { loadTokenStore, readTokens, saveTokens } from './tokenStore';
import { deferred, ok, reply, scriptedService, type SentRequest } from '../../testing/fakeTransport';
import { settleLimit } from '../../testing/settle';

beforeEach(async () => {
  await loadTokenStore(null);
  setAuthHandlers({});
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

afterEach(() => {
  vi.restoreAllMocks();
  globalThis.__paxoluneDebug = undefined;
});

describe('request address', () => {
  it.each([
    ['history page 1, size 20, no child', () => listHistory(), '/api/v1/paxolune/history/list?page=1&page_size=20'],
    ['history of one child', () => listHistory(2, 5, 7), '/api/v1/paxolune/history/list?page=2&page_size=5&child_id=7'],
    ['template list without filters', () => listTemplates(), '/api/v1/paxolune/template/list'],
    ['template list of one category', () => listTemplates('learn'), '/api/v1/paxolune/template/list?category=learn'],
    ['topic slug with a blank and an ampersand', () => getTopic('a b&c'), '/api/v1/paxolune/topic/get?slug=a+b%26c'],
    ['query whose values are all empty', () => apiGet('/x', { a: '', b: null, c: undefined }), '/x'],
  ])('%s', async (_name, call, expected) => {
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    await call();
    expect(service.sent[0].path).toBe(expected);
    expect(service.sent[0].url).toBe(`http://127.0.0.1:10003${expected}`);
  });

  it('keeps the order of the query keys and sends 0 and false', () => {
    expect(encodeQuery({ z: 0, a: false, m: 'x' })).toBe('?z=0&a=false&m=x');
  });
});

describe('headers and body', () => {
  it('sends JSON content type on a GET without a body', async () => {
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    await apiGet('/x');
    expect(service.sent[0].method).toBe('GET');
    expect(service.sent[0].body).toBeUndefined();
    expect(service.sent[0].headers['Content-Type']).toBe('application/json');
  });

  it.each([
    ['no tokens', null, null, undefined, undefined],
    ['only a refresh token', null, 'r1', undefined, 'r1'],
    ['both tokens', 'a1', 'r1', 'Bearer a1', 'r1'],
  ])('%s', async (_name, access, refresh, authorization, refreshHeader) => {
    await saveTokens(access, refresh);
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    await apiPost('/x', { n: 1 });
    expect(service.sent[0].headers.Authorization).toBe(authorization);
    expect(service.sent[0].headers['x-refresh-token']).toBe(refreshHeader);
    expect(service.sent[0].body).toBe('{"n":1}');
  });
});

describe('reply envelope', () => {
  it('turns an empty body into the HTTP status and its text', async () => {
    replaceTransport(scriptedService(() => reply(200, '', 'OK')).transport);
    expect(await apiGet('/x')).toEqual({ code: 200, msg: 'OK' });
  });

  it('hands a refusal with a JSON body to the caller whatever the HTTP status', async () => {
    replaceTransport(scriptedService(() => reply(500, { code: 5, msg: '服务忙' })).transport);
    expect(await apiGet('/x')).toEqual({ code: 5, msg: '服务忙' });
  });

  it('gives null and logs under [api] for an HTML 502', async () => {
    replaceTransport(scriptedService(() => reply(502, '<html>Bad Gateway</html>', 'Bad Gateway')).transport);
    expect(await apiGet('/api/v1/paxolune/topic/active')).toBeNull();
    expect(console.error).toHaveBeenCalledWith('[api] GET /api/v1/paxolune/topic/active failed', expect.any(Error));
  });

  it('gives null when the transport fails or cannot be loaded', async () => {
    replaceTransport(async () => {
      throw 'connection refused';
    });
    expect(await apiGet('/x')).toBeNull();
    replaceTransport(Promise.reject(new Error('bridge missing')));
    expect(await apiPost('/x', {})).toBeNull();
  });

  it('gives null for JSON that is not an envelope', async () => {
    replaceTransport(scriptedService(() => reply(200, '[1,2]')).transport);
    expect(await apiGet('/x')).toBeNull();
  });

  it('normalises keys at every depth and leaves values, JSON texts included, alone', async () => {
    const params = JSON.stringify({ withAnswer: true, pageCount: 2 });
    replaceTransport(
      scriptedService(() =>
        ok({ list: [{ avatarEmoji: '🐰', userId: 3, sort_order: 1, nested: { innerKey: 'keepMe' }, params }] }),
      ).transport,
    );
    const envelope = await apiGet<{ list: Record<string, unknown>[] }>('/x');
    expect(envelope?.data?.list[0]).toEqual({
      avatar_emoji: '🐰',
      user_id: 3,
      sort_order: 1,
      nested: { inner_key: 'keepMe' },
      params,
    });
  });

  it.each([
    ['userId', 'user_id'],
    ['avatarEmoji', 'avatar_emoji'],
    ['sort_order', 'sort_order'],
    ['ID', '_i_d'],
    ['ÄrgerX', 'Ärger_x'],
  ])('toSnakeCase(%s) is %s', (from, to) => {
    expect(toSnakeCase(from)).toBe(to);
  });
});

describe('401 and the token renewal', () => {
  function renewingHandler(outcome: RefreshOutcome = 'renewed') {
    return vi.fn(async (): Promise<RefreshOutcome> => {
      if (outcome === 'renewed') await saveTokens('a2', 'r2');
      return outcome;
    });
  }

  /** Answers 401 to every request that carries the old access token. */
  const expiredOld = (request: SentRequest) =>
    request.headers.Authorization === 'Bearer a1' ? reply(401, '', 'Unauthorized') : ok({ path: request.path });

  beforeEach(async () => {
    await saveTokens('a1', 'r1');
  });

  it('renews once and sends the request again with the new tokens', async () => {
    const service = scriptedService(expiredOld);
    replaceTransport(service.transport);
    const refreshHandler = renewingHandler();
    const onAuthFailed = vi.fn();
    setAuthHandlers({ refreshHandler, onAuthFailed });
    const envelope = await apiPost('/x', { a: 1 });
    expect(envelope?.code).toBe(0);
    expect(service.sent).toHaveLength(2);
    expect(service.sent[1].headers.Authorization).toBe('Bearer a2');
    expect(service.sent[1].headers['x-refresh-token']).toBe('r2');
    expect(service.sent[1].body).toBe(service.sent[0].body);
    expect(refreshHandler).toHaveBeenCalledTimes(1);
    expect(onAuthFailed).not.toHaveBeenCalled();
  });

  it.each([
    ['a JSON body', reply(401, { code: 401, msg: '令牌无效' }), { code: 401, msg: '令牌无效' }],
    ['an empty body', reply(401, '', 'Unauthorized'), { code: 401, msg: 'Unauthorized' }],
  ])('returns a second 401 with %s as its envelope without renewing again', async (_n, answer, expected) => {
    const service = scriptedService(() => answer);
    replaceTransport(service.transport);
    const refreshHandler = renewingHandler();
    setAuthHandlers({ refreshHandler });
    expect(await apiGet('/x')).toEqual(expected);
    expect(service.sent).toHaveLength(2);
    expect(refreshHandler).toHaveBeenCalledTimes(1);
  });

  it('gives null without a handler and does not end the session', async () => {
    replaceTransport(scriptedService(expiredOld).transport);
    const onAuthFailed = vi.fn();
    setAuthHandlers({ onAuthFailed });
    expect(await apiGet('/x')).toBeNull();
    expect(onAuthFailed).not.toHaveBeenCalled();
  });

  it('lets requests that meet a 401 during a renewal wait for it and go on', async () => {
    const service = scriptedService(expiredOld);
    replaceTransport(service.transport);
    const gate = deferred<void>();
    const refreshHandler = vi.fn(async (): Promise<RefreshOutcome> => {
      await gate.promise;
      await saveTokens('a2', 'r2');
      return 'renewed';
    });
    setAuthHandlers({ refreshHandler, onAuthFailed: vi.fn() });
    const pending = [apiGet('/one'), apiGet('/two'), apiPost('/three', { n: 3 })];
    // All three have met their 401 with the old pair before the renewal is let go.
    await vi.waitFor(() => {
      expect(refreshHandler).toHaveBeenCalled();
      expect(service.sent.filter((s) => s.headers.Authorization === 'Bearer a1')).toHaveLength(3);
    }, settleLimit);
    gate.resolve();
    const results = await Promise.all(pending);
    expect(results.map((r) => r?.code)).toEqual([0, 0, 0]);
    expect(refreshHandler).toHaveBeenCalledTimes(1);
    const resent = service.sent.filter((s) => s.headers.Authorization === 'Bearer a2').map((s) => s.path);
    expect(resent.sort()).toEqual(['/one', '/three', '/two']);
    expect(service.sent).toHaveLength(6);
  });

  it('sends again without renewing when another request renewed while this one was on its way', async () => {
    const late = deferred<void>();
    const service = scriptedService(async (request) => {
      if (request.path === '/slow' && request.headers.Authorization === 'Bearer a1') await late.promise;
      return expiredOld(request);
    });
    replaceTransport(service.transport);
    const refreshHandler = renewingHandler();
    setAuthHandlers({ refreshHandler });
    const slow = apiGet('/slow');
    expect((await apiGet('/fast'))?.code).toBe(0);
    late.resolve();
    expect((await slow)?.code).toBe(0);
    expect(refreshHandler).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['refused', 'refused' as const, 1],
    ['unreachable', 'unreachable' as const, 0],
  ])('a renewal that is %s fails every waiting request; the session ends only on a refusal', async (_n, outcome, ends) => {
    replaceTransport(scriptedService(expiredOld).transport);
    const onAuthFailed = vi.fn();
    const refreshHandler = renewingHandler(outcome);
    setAuthHandlers({ refreshHandler, onAuthFailed });
    expect(await Promise.all([apiGet('/one'), apiGet('/two')])).toEqual([null, null]);
    expect(refreshHandler).toHaveBeenCalledTimes(1);
    expect(onAuthFailed).toHaveBeenCalledTimes(ends);
  });

  it('ends the session when the handler throws', async () => {
    replaceTransport(scriptedService(expiredOld).transport);
    const onAuthFailed = vi.fn();
    setAuthHandlers({
      refreshHandler: async () => {
        throw new Error('boom');
      },
      onAuthFailed,
    });
    expect(await apiGet('/x')).toBeNull();
    expect(onAuthFailed).toHaveBeenCalledTimes(1);
    expect(console.warn).toHaveBeenCalledWith('[api] token refresh failed', expect.any(Error));
  });

  it('does not renew for a request that asked not to (the renewal itself)', async () => {
    const service = scriptedService(() => reply(401, '', 'Unauthorized'));
    replaceTransport(service.transport);
    const refreshHandler = renewingHandler();
    setAuthHandlers({ refreshHandler });
    expect(await apiRequest('POST', '/renew', {}, undefined, { renewOnUnauthorized: false })).toEqual({
      code: 401,
      msg: 'Unauthorized',
    });
    expect(refreshHandler).not.toHaveBeenCalled();
    expect(readTokens()).toEqual({ access: 'a1', refresh: 'r1' });
  });
});

describe('debug hook', () => {
  it('sees every exchange but never the token values', async () => {
    await saveTokens('a1', 'r1');
    const starts: unknown[] = [];
    const finishes: unknown[] = [];
    globalThis.__paxoluneDebug = {
      startNet: (start) => {
        starts.push(start);
        return starts.length;
      },
      finishNet: (id, finish) => finishes.push({ id, ...finish }),
    };
    replaceTransport(scriptedService(() => reply(200, '{"code":0,"msg":"ok"}')).transport);
    await apiPost('/x?ignored', { a: 1 });
    await apiGet('/y', { q: 'z' });
    expect(starts[0]).toEqual({
      method: 'POST',
      path: '/x?ignored',
      request: '{"a":1}',
      requestHeaders: { 'Content-Type': 'application/json' },
    });
    expect(starts[1]).toMatchObject({ path: '/y?q=z' });
    expect(starts[1]).not.toHaveProperty('request');
    expect(finishes[0]).toMatchObject({
      id: 1,
      status: 200,
      response: '{"code":0,"msg":"ok"}',
      requestHeaders: { 'Content-Type': 'application/json' },
    });
    expect(JSON.stringify([starts, finishes])).not.toMatch(/a1|r1|authorization|x-refresh-token/i);
  });

  it('reports an unreadable body twice under one id, then the failure', async () => {
    const finishes: { id: unknown; status: number; error?: string }[] = [];
    globalThis.__paxoluneDebug = { startNet: () => 'n1', finishNet: (id, f) => finishes.push({ id, ...f }) };
    replaceTransport(scriptedService(() => reply(502, '<html/>', 'Bad Gateway')).transport);
    await apiGet('/x');
    expect(finishes.map((f) => [f.id, f.status])).toEqual([
      ['n1', 502],
      ['n1', 0],
    ]);
    expect(finishes[1].error).toBeTruthy();
  });

  it('a hook that throws does not break the request', async () => {
    globalThis.__paxoluneDebug = {
      startNet: () => {
        throw new Error('tooling bug');
      },
    };
    replaceTransport(scriptedService(() => ok()).transport);
    expect((await apiGet('/x'))?.code).toBe(0);
  });
});
