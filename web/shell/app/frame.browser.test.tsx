import { act } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { click, mountForEachTest } from '../../testing/render';
import { apiGet, replaceTransport } from '../api/client';
import { loadTokenStore, readTokens, saveTokens } from '../api/tokenStore';
import { useChildStore } from '../children/childStore';
import { installAuthHandlers } from '../session/auth';
import { useSessionStore } from '../session/sessionStore';
import { ok, reply, scriptedService } from '../../testing/fakeTransport';
import { appRoutes, layoutRoutes } from './routes';
import { settleLimit } from '../../testing/settle';

const view = mountForEachTest();
let router: ReturnType<typeof createMemoryRouter>;

async function start(path: string, signedIn: boolean) {
  await saveTokens(signedIn ? 'A' : null, signedIn ? 'R' : null);
  useSessionStore.setState({ isAuthenticated: signedIn, email: signedIn ? 'parent@x.cn' : null, userId: null });
  // The entry before is the sign-in page itself: every other address is guarded now that unknown
  // addresses are answered inside the frame.
  router = createMemoryRouter(appRoutes, { initialEntries: ['/login?before', path], initialIndex: 1 });
  await view.render(<RouterProvider router={router} />);
}

const menuButton = () => view.host.querySelector('button[aria-haspopup=menu]') as HTMLButtonElement;
const menu = () => view.host.querySelector('[role=menu]');

async function press(target: EventTarget, event: Event) {
  await act(async () => {
    target.dispatchEvent(event);
  });
}

beforeEach(async () => {
  localStorage.clear();
  await loadTokenStore(null);
  useChildStore.getState().reset();
  replaceTransport(scriptedService(() => ok()).transport);
});

describe('guard and layout', () => {
  it('sends a signed-out visitor to the sign-in page in place of the guarded entry', async () => {
    await start('/profile', false);
    expect(router.state.location.pathname).toBe('/login');
    expect(router.state.location.state).toMatchObject({ from: { pathname: '/profile' } });
    await act(async () => router.navigate(-1));
    expect(router.state.location.search).toBe('?before');
  });

  it('shows the frame at once with a stored token, the home page in the main area on "/"', async () => {
    await start('/', true);
    expect(router.state.location.pathname).toBe('/');
    expect(view.host.querySelector('header')!.textContent).toContain('禾 萤');
    expect(view.host.querySelector('main')!.childElementCount).toBeGreaterThan(0);
    const active = [...view.host.querySelectorAll('nav a[aria-current=page]')].map((a) => a.textContent);
    expect(active).toEqual(['首页']);
    expect(menuButton().textContent).toContain('parent@x.cn');
  });

  it('shows the current child in the header', async () => {
    useChildStore.setState({ current: { id: 1, name: '米粒', gender: 0, avatar_emoji: '🐼', is_default: true }, loaded: true });
    await start('/profile', true);
    expect(menuButton().textContent).toContain('🐼');
    expect(menuButton().textContent).toContain('米粒');
  });

  it('closes the user menu on Escape and on a press outside, not on a press inside', async () => {
    await start('/', true);
    await click(menuButton());
    expect(menu()).not.toBeNull();
    await press(menu()!, new PointerEvent('pointerdown', { bubbles: true }));
    expect(menu()).not.toBeNull();
    await press(document, new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(menu()).toBeNull();
    await click(menuButton());
    await press(document.body, new PointerEvent('pointerdown', { bubbles: true }));
    expect(menu()).toBeNull();
  });

  it('signing out from the menu removes the tokens, the children and the entry', async () => {
    useChildStore.setState({ list: [{ id: 1, name: '米粒', gender: 0, is_default: true }], loaded: true });
    await start('/', true);
    await click(menuButton());
    const out = [...menu()!.querySelectorAll('button')].find((b) => b.textContent === '退出登录')!;
    await click(out);
    expect(router.state.location.pathname).toBe('/login');
    expect(readTokens()).toEqual({ access: null, refresh: null });
    expect(useChildStore.getState()).toMatchObject({ list: [], loaded: false });
    expect(useSessionStore.getState().isAuthenticated).toBe(false);
  });

  it('a refused renewal while on a page lands on the sign-in page by itself', async () => {
    await start('/profile', true);
    installAuthHandlers({ onSessionExpired: () => useSessionStore.getState().clearSession() });
    replaceTransport(
      scriptedService((r) =>
        r.path.includes('refresh-token') ? reply(200, { code: 1, msg: 'revoked' }) : reply(401, '', 'Unauthorized'),
      ).transport,
    );
    await act(async () => {
      await apiGet('/api/v1/paxolune/history/list');
    });
    await vi.waitFor(() => expect(router.state.location.pathname).toBe('/login'), settleLimit);
  });
});

describe('addresses and pages that cannot be shown', () => {
  const inFrame = () => view.host.querySelector('main [data-route-problem]');

  it('an unknown address shows a Chinese message inside the frame, and its link goes home', async () => {
    await start('/favorites/nothing-here', true);
    expect(view.host.querySelector('header')!.textContent).toContain('禾 萤');
    expect(view.host.querySelector('aside nav')).not.toBeNull();
    expect(inFrame()!.textContent).toContain('页面不存在');
    const home = [...inFrame()!.querySelectorAll('a')].find((a) => a.textContent?.includes('返回首页'))!;
    await click(home);
    expect(router.state.location.pathname).toBe('/');
    expect(inFrame()).toBeNull();
  });

  it('a page that throws shows the message inside the frame, and the sidebar still leads elsewhere', async () => {
    const profile = layoutRoutes.find((route) => route.path === 'profile')!;
    const original = profile.element;
    function Broken(): never {
      throw new Error('drawing failed');
    }
    profile.element = <Broken />;
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    try {
      await start('/profile', true);
      expect(inFrame()!.textContent).toContain('页面出错了');
      expect(view.host.textContent).not.toMatch(/Unexpected Application Error|drawing failed/);
      expect(logged.mock.calls.some((call) => call[0] === '[app] route_error')).toBe(true);
      const learn = [...view.host.querySelectorAll('nav a')].find((a) => a.textContent === '学习练习')!;
      await click(learn);
      expect(router.state.location.pathname).toBe('/category/learn');
      expect(inFrame()).toBeNull();
    } finally {
      profile.element = original;
      logged.mockRestore();
    }
  });
});
