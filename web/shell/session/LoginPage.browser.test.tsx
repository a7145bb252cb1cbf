import { act } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { click, mountForEachTest, typeInto } from '../../testing/render';
import { replaceTransport } from '../api/client';
import { loadTokenStore, readTokens } from '../api/tokenStore';
import { ok, reply, scriptedService, type SentRequest } from '../../testing/fakeTransport';
import { LoginPage, normaliseCode } from './LoginPage';
import { useSessionStore } from './sessionStore';
import { settleLimit } from '../../testing/settle';

// After-hooks run last registered first: this one, registered before the view, runs once the
// view is taken down.
afterEach(() => {
  vi.useRealTimers();
});

const view = mountForEachTest();
let sent: SentRequest[];
let router: ReturnType<typeof createMemoryRouter>;

function field(selector: string): HTMLInputElement {
  return view.host.querySelector(selector) as HTMLInputElement;
}

/** The button whose label reads exactly `text`, blanks and all, as the page shows it. */
function button(text: string): HTMLButtonElement {
  const found = [...view.host.querySelectorAll('button')].find((b) => b.textContent?.trim() === text);
  if (!found) throw new Error(`no button ${text}`);
  return found;
}

const errorLine = () => view.host.querySelector('[role=alert]')?.textContent ?? '';

beforeEach(async () => {
  localStorage.clear();
  await loadTokenStore(null);
  useSessionStore.setState({ isAuthenticated: false, email: null, userId: null });
  const service = scriptedService((request) => {
    if (request.path === '/api/v1/user/verify-register') {
      return reply(200, { code: 0, msg: 'ok', token_data: { access_token: 'A', refresh_token: 'R', user_id: 8 } });
    }
    if (request.path === '/api/v1/paxolune/child/list') return ok({ list: [] });
    return ok();
  });
  sent = service.sent;
  replaceTransport(service.transport);
  router = createMemoryRouter(
    [
      { path: '/login', element: <LoginPage /> },
      { path: '/', element: <p>home</p> },
    ],
    { initialEntries: ['/login'] },
  );
  await view.render(<RouterProvider router={router} />);
});

describe('sign-in page', () => {
  it('shows its fixed words, blanks included, with the agreement ticked', () => {
    const text = (selector: string) => view.host.querySelector(selector)?.textContent;
    expect({
      brand: text('.brand-name'),
      hero: text('h1'),
      tagline: text('h1 + p'),
      heading: text('h2'),
      agreement: text('label:has(input[type=checkbox])'),
      placeholder: field('#login-code').placeholder,
      ticked: field('input[type=checkbox]').checked,
    }).toEqual({
      brand: '禾 萤',
      hero: '画 少乐 趣 多',
      tagline: '把每一份认真的陪伴，慢慢印在纸上。',
      heading: '欢迎回来',
      agreement: '已阅读并同意 用户协议 与 隐私政策',
      placeholder: '6 位数字',
      ticked: true,
    });
  });

  it('keeps only digits in the code field, at most six', async () => {
    expect(normaliseCode('12a34 5678')).toBe('123456');
    await typeInto(field('#login-code'), '1a2b3');
    expect(field('#login-code').value).toBe('123');
  });

  it.each([
    ['an invalid e-mail', 'parent@x.c', '123456', true, '请输入正确的邮箱'],
    ['five digits', 'parent@x.cn', '12345', true, '验证码应为 6 位数字'],
    ['the agreement unticked', 'parent@x.cn', '123456', false, '请先勾选用户协议与隐私政策'],
  ])('with %s shows the message and sends nothing', async (_n, email, code, agreed, message) => {
    await typeInto(field('input[type=email]'), email);
    await typeInto(field('#login-code'), code);
    if (!agreed) await click(field('input[type=checkbox]'));
    await click(button('登 录 / 注 册'));
    expect(errorLine()).toBe(message);
    expect(sent).toEqual([]);
  });

  it('refuses to send a code to an invalid address', async () => {
    await typeInto(field('input[type=email]'), 'not-an-address');
    await click(button('发送验证码'));
    expect(errorLine()).toBe('请输入正确的邮箱');
    expect(sent).toEqual([]);
  });

  it('sends the code to the trimmed address and counts down to a new request', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    await typeInto(field('input[type=email]'), '  parent@x.cn  ');
    await click(button('发送验证码'));
    expect(sent.map((r) => r.json)).toEqual([{ application_id: 5, type: 'email', account: 'parent@x.cn' }]);
    expect(view.host.querySelector('[role=status]')?.textContent).toBe('验证码已发送');
    expect(button('60s 后重发').disabled).toBe(true);
    await act(async () => vi.advanceTimersByTime(1_000));
    expect(button('59s 后重发')).toBeTruthy();
    await act(async () => vi.advanceTimersByTime(59_000));
    expect(button('发送验证码').disabled).toBe(false);
  });

  it('signs in, remembers the account and goes home in place of the sign-in entry', async () => {
    await typeInto(field('input[type=email]'), 'parent@x.cn ');
    await typeInto(field('#login-code'), '654321');
    await click(button('登 录 / 注 册'));
    await vi.waitFor(() => expect(router.state.location.pathname).toBe('/'), settleLimit);
    expect(useSessionStore.getState()).toMatchObject({ isAuthenticated: true, email: 'parent@x.cn', userId: 8 });
    expect(localStorage.getItem('paxolune.user_id')).toBe('8');
    expect(readTokens()).toEqual({ access: 'A', refresh: 'R' });
    expect(localStorage.getItem('paxolune.access_token')).toBeNull();
    expect(sent[0].json).toMatchObject({ account: 'parent@x.cn', verify_code: '654321' });
  });

  it('shows the service refusal and stays', async () => {
    replaceTransport(scriptedService(() => reply(200, { code: 2, msg: '验证码错误' })).transport);
    await typeInto(field('input[type=email]'), 'parent@x.cn');
    await typeInto(field('#login-code'), '000000');
    await click(button('登 录 / 注 册'));
    await vi.waitFor(() => expect(errorLine()).toBe('验证码错误'), settleLimit);
    expect(router.state.location.pathname).toBe('/login');
  });
});
