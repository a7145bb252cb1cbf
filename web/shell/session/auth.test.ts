import { beforeEach, describe, expect, it, vi } from 'vitest';
import { apiGet, replaceTransport } from '../api/client';
import { loadTokenStore, readTokens, saveTokens } from '../api/tokenStore';
import { useChildStore } from '../children/childStore';
import { installMemoryStorage, ok, reply, scriptedService, type SentRequest } from '../../testing/fakeTransport';
import { installAuthHandlers, logout, refreshTokens, sendEmailCode, verifyEmailCode } from './auth';
import { EMAIL_KEY, initSessionStore, readUserId, USER_ID_KEY, useSessionStore } from './sessionStore';

const REFRESH_PATH = '/api/api-vemo/v1/user/refresh-token';

let storage: Storage;
beforeEach(async () => {
  vi.restoreAllMocks();
  storage = installMemoryStorage();
  await loadTokenStore(null);
  for (const level of ['info', 'warn', 'error'] as const) vi.spyOn(console, level).mockImplementation(() => undefined);
});

describe('account calls', () => {
  it('sends the code request with the application id', async () => {
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    expect(await sendEmailCode('a@b.cn')).toEqual({ ok: true, msg: '验证码已发送' });
    expect(service.sent[0].path).toBe('/api/v1/user/send-code');
    expect(service.sent[0].body).toBe('{"application_id":5,"type":"email","account":"a@b.cn"}');
  });

  it.each([
    ['no reply', () => reply(502, 'x'), '网络错误，请稍后重试'],
    ['a refusal with a message', () => reply(200, { code: 42, msg: '发送太频繁' }), '发送太频繁'],
    ['a refusal without a message', () => reply(200, { code: 42 }), '发送失败'],
  ])('a code request with %s fails with its text', async (_n, answer, msg) => {
    replaceTransport(scriptedService(answer).transport);
    expect(await sendEmailCode('a@b.cn')).toMatchObject({ ok: false, msg });
  });

  it('stores the tokens of a successful verification and reads the user id as a number', async () => {
    const service = scriptedService(() =>
      reply(200, { code: 0, msg: 'ok', data: 9, tokenData: { accessToken: 'A', refreshToken: 'R', userId: '17' } }),
    );
    replaceTransport(service.transport);
    expect(await verifyEmailCode('a@b.cn', '123456')).toEqual({ ok: true, msg: '登录成功', userId: 17 });
    expect(readTokens()).toEqual({ access: 'A', refresh: 'R' });
    expect(JSON.parse(service.sent[0].body!)).toEqual({
      application_id: 5,
      type: 'email',
      account: 'a@b.cn',
      verify_code: '123456',
    });
  });

  it.each([
    ['token_data without an id falls back to data', { access_token: 'A', refresh_token: 'R' }, 23, 23],
    ['an id that is not a number gives no id', { access_token: 'A', refresh_token: 'R', user_id: 'abc' }, 'x', null],
    ['an id of 0 gives no id', { access_token: 'A', refresh_token: 'R', user_id: 0 }, null, null],
  ])('%s', async (_n, tokenData, data, userId) => {
    replaceTransport(scriptedService(() => reply(200, { code: 0, msg: 'ok', data, token_data: tokenData })).transport);
    const result = await verifyEmailCode('a@b.cn', '123456');
    expect(result.ok).toBe(true);
    expect(result.userId).toBe(userId);
  });

  it.each([
    ['no token_data', {}],
    ['an empty refresh token', { token_data: { access_token: 'A', refresh_token: '' } }],
  ])('a verification with %s does not sign in', async (_n, extra) => {
    replaceTransport(scriptedService(() => reply(200, { code: 0, msg: 'ok', ...extra })).transport);
    expect(await verifyEmailCode('a@b.cn', '123456')).toEqual({ ok: false, msg: '登录响应缺少 token' });
    expect(readTokens()).toEqual({ access: null, refresh: null });
    expect(console.warn).toHaveBeenCalledWith('[auth] verify_register missing token_data');
  });

  it('renewal without a refresh token asks nobody', async () => {
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    expect(await refreshTokens()).toEqual({ ok: false, msg: '无 refresh token' });
    expect(service.sent).toHaveLength(0);
  });

  it('logout removes the tokens without calling the service', async () => {
    await saveTokens('A', 'R');
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    logout();
    expect(readTokens()).toEqual({ access: null, refresh: null });
    expect(service.sent).toHaveLength(0);
  });
});

describe('the expired-token road', () => {
  /** A service whose current access token is `valid`; the refresh answer is scripted. */
  function service(refreshAnswer: (request: SentRequest) => ReturnType<typeof ok>) {
    return scriptedService((request) => {
      if (request.path === REFRESH_PATH) return refreshAnswer(request);
      return request.headers.Authorization === 'Bearer A2' ? ok({ list: [] }) : reply(401, { code: 401, msg: 'expired' });
    });
  }

  beforeEach(async () => {
    await saveTokens('A1', 'R1');
  });

  it('renews once with the stored refresh token and goes on', async () => {
    const s = service(() => ok({ accessToken: 'A2', refreshToken: 'R2' }));
    replaceTransport(s.transport);
    const onSessionExpired = vi.fn();
    installAuthHandlers({ onSessionExpired });
    const replies = await Promise.all([apiGet('/a'), apiGet('/b')]);
    expect(replies.map((r) => r?.code)).toEqual([0, 0]);
    const renewals = s.sent.filter((r) => r.path === REFRESH_PATH);
    expect(renewals).toHaveLength(1);
    expect(renewals[0].json).toEqual({ refresh_token: 'R1' });
    expect(readTokens()).toEqual({ access: 'A2', refresh: 'R2' });
    expect(onSessionExpired).not.toHaveBeenCalled();
  });

  it.each([
    ['refuses the renewal', () => reply(200, { code: 1001, msg: 'refresh token revoked' })],
    ['answers the renewal with 401', () => reply(401, '', 'Unauthorized')],
    ['accepts but sends no tokens', () => ok()],
  ])('the session ends when the service %s', async (_n, refreshAnswer) => {
    replaceTransport(service(refreshAnswer).transport);
    const onSessionExpired = vi.fn();
    installAuthHandlers({ onSessionExpired });
    expect(await apiGet('/a')).toBeNull();
    expect(onSessionExpired).toHaveBeenCalledTimes(1);
  });

  it('logs a renewal reply without tokens', async () => {
    replaceTransport(service(() => ok()).transport);
    installAuthHandlers({ onSessionExpired: vi.fn() });
    await apiGet('/a');
    expect(console.warn).toHaveBeenCalledWith('[auth] refresh missing tokens');
  });

  it.each([
    ['the network is down', () => Promise.reject('connection refused')],
    ['the service answers with an HTML error page', () => reply(502, '<html>bad gateway</html>', 'Bad Gateway')],
  ])('the session stays when %s during the renewal', async (_n, refreshAnswer) => {
    replaceTransport(service(refreshAnswer as never).transport);
    const onSessionExpired = vi.fn();
    installAuthHandlers({ onSessionExpired });
    expect(await apiGet('/a')).toBeNull();
    expect(onSessionExpired).not.toHaveBeenCalled();
    expect(readTokens()).toEqual({ access: 'A1', refresh: 'R1' });
  });

  it('with no refresh token stored a 401 ends the session at once', async () => {
    await saveTokens('A1', null);
    const s = service(() => ok());
    replaceTransport(s.transport);
    const onSessionExpired = vi.fn();
    installAuthHandlers({ onSessionExpired });
    expect(await apiGet('/a')).toBeNull();
    expect(onSessionExpired).toHaveBeenCalledTimes(1);
    expect(s.sent.some((r) => r.path === REFRESH_PATH)).toBe(false);
  });
});

describe('session store', () => {
  it.each([
    ['17', 17],
    ['0', null],
    ['abc', null],
    ['', null],
    [null, null],
    [42, 42],
    [Number.NaN, null],
  ])('readUserId(%j) is %j', (value, expected) => {
    expect(readUserId(value)).toBe(expected);
  });

  it('starts from the stored token, e-mail and id', async () => {
    storage.setItem(EMAIL_KEY, 'p@x.cn');
    storage.setItem(USER_ID_KEY, 'not-a-number');
    await saveTokens('A', 'R');
    initSessionStore();
    expect(useSessionStore.getState()).toMatchObject({ isAuthenticated: true, email: 'p@x.cn', userId: null });
  });

  it('remembers a sign-in and forgets it with the tokens and the children', async () => {
    await saveTokens('A', 'R');
    useSessionStore.getState().setSession({ email: 'p@x.cn', userId: 5 });
    expect(storage.getItem(USER_ID_KEY)).toBe('5');
    useChildStore.setState({ list: [{ id: 1, name: '米粒', gender: 0, is_default: true }], loaded: true });
    useSessionStore.getState().clearSession();
    expect(useSessionStore.getState()).toMatchObject({ isAuthenticated: false, email: null, userId: null });
    expect(storage.getItem(EMAIL_KEY)).toBeNull();
    expect(storage.getItem(USER_ID_KEY)).toBeNull();
    expect(readTokens()).toEqual({ access: null, refresh: null });
    expect(useChildStore.getState()).toMatchObject({ list: [], current: null, loaded: false });
  });
});
