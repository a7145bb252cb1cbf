// The account road inside the real desktop application, driven through WebKit's WebDriver, against
// the stand-in: device registration with the host's own platform, sign-in, tokens in the
// credential store (never in local storage), a second start that is still signed in, and an
// expired access token renewed once.
import { afterAll, afterEach, beforeAll, describe, expect, it, onTestFailed } from 'vitest';
import { startHost, type RunningHost } from './support/host';
import { startStandin, type Standin } from './support/standin';
import { pageCalls } from './support/hostPage';
import { SETTLE_LIMIT_MS } from '../../web/testing/settle';

const EMAIL = 'desktop-parent@example.com';
const TOKEN_ITEMS = ['paxolune.access_token', 'paxolune.refresh_token'];

interface StandinRequest {
  method: string;
  path: string;
  status: number;
}

interface StandinDevice {
  device_id: string;
  platform: string;
  app_version: string;
  os_version: string;
  user_id?: number | null;
}

// Small page-side helpers: fill a React-controlled field, press a button by its text, read text.
const pageHelpers = `
  const clickable = () => [...document.querySelectorAll('button, a, [role=menuitem]')];
  const textOf = (el) => el.textContent.replace(/\\s+/g, ' ').trim();
  const byText = (text) =>
    clickable().find((el) => textOf(el) === text) ?? clickable().find((el) => textOf(el).startsWith(text));
  const fill = (selector, value) => {
    const input = document.querySelector(selector);
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const press = (text) => {
    const target = byText(text);
    if (!target) throw new Error('nothing reads ' + text);
    target.click();
  };`;

let standin: Standin;
let host: RunningHost | undefined;
const { inPage, pageShows } = pageCalls(() => host, pageHelpers);



/** Asks again until the answer passes the check (or time is up) and gives the last answer. */
async function eventually<T>(ask: () => Promise<T>, check: (value: T) => boolean, timeoutMs = SETTLE_LIMIT_MS): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await ask();
    if (check(value) || Date.now() > deadline) return value;
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function requests(): Promise<StandinRequest[]> {
  return ((await standin.control('requests')) as { list: StandinRequest[] }).list;
}

async function devices(): Promise<StandinDevice[]> {
  const data = (await standin.control('devices')) as { list: StandinDevice[] } | StandinDevice[];
  return Array.isArray(data) ? data : data.list;
}

async function forgetTokens(): Promise<void> {
  for (const name of TOKEN_ITEMS) await host?.call('plugin:keychain|delete', { name });
}

beforeAll(async () => {
  standin = await startStandin();
});

afterEach(async () => {
  await forgetTokens().catch(() => undefined);
  await host?.stop();
  host = undefined;
});

afterAll(async () => {
  await standin?.stop();
});

describe('the account road in the desktop application', () => {
  it('registers the device, signs in, keeps the session across a restart, and renews an expired token once', async () => {
    onTestFailed(() => {
      console.log(`host output:\n${host?.output().slice(-4000)}\nstand-in:\n${standin.output().slice(-2000)}`);
    });
    host = await startHost();
    await forgetTokens(); // a clean keyring: the first start is signed out
    await inPage(`window.__beforeReload = true; setTimeout(() => location.reload(), 0);`);
    await pageShows(
      `!window.__beforeReload && location.pathname === '/login' && document.querySelector('input[type=email]')`,
    );

    // Every start registers the device, with the platform exactly as the host reports it.
    const registered = await eventually(devices, (list) => list.length > 0);
    expect(registered).toHaveLength(1);
    expect(registered[0].platform).toBe('linux');

    await inPage(`fill('input[type=email]', arguments[0]); press('发送验证码');`, EMAIL);
    await pageShows(`document.body.textContent.includes('验证码已发送')`);
    await inPage(`fill('#login-code', arguments[0]); press('登 录 / 注 册');`, standin.signInCode);
    await pageShows(`location.pathname === '/' && document.querySelector('header')?.textContent.includes('禾 萤')`);
    await pageShows(`document.querySelector('header button[aria-haspopup=menu]')?.textContent.includes(${JSON.stringify(EMAIL)})`);

    // The tokens live in the credential store, not in local storage.
    const stored = await inPage<Record<string, string>>(`return { ...localStorage };`);
    expect(JSON.stringify(stored)).not.toMatch(/token/);
    const access = await host.call<string | null>('plugin:keychain|read', { name: TOKEN_ITEMS[0] });
    expect(access.ok && typeof access.value === 'string' && access.value.length > 0).toBe(true);
    // Signing in bound the device to the account.
    const bound = (list: StandinRequest[]) => list.some((r) => r.path === '/api/v1/paxolune/device/bind' && r.status === 200);
    expect(bound(await eventually(requests, bound))).toBe(true);

    // Quit, let the access token expire, start again: the session comes back from the credential
    // store, and the start's requests share one renewal and all go on.
    await host.stop();
    await standin.control('expire-tokens');
    const beforeRestart = (await requests()).length;
    host = await startHost();
    await pageShows(`location.pathname === '/' && document.querySelector('header button[aria-haspopup=menu]')`);
    const settled = (list: StandinRequest[]) =>
      list.slice(beforeRestart).some((r) => r.path === '/api/v1/paxolune/child/list' && r.status === 200);
    const restart = (await eventually(requests, settled)).slice(beforeRestart);
    expect(restart.filter((r) => r.path.endsWith('/refresh-token')).map((r) => r.status)).toEqual([200]);
    const refused = restart.filter((r) => r.status === 401).map((r) => r.path);
    expect(refused.length).toBeGreaterThan(0);
    for (const path of refused) {
      expect(restart.some((r) => r.path === path && r.status === 200)).toBe(true);
    }

    // Expire again while the application runs: the next request renews once and goes on.
    await standin.control('expire-tokens');
    const beforeCreate = (await requests()).length;
    await inPage(`document.querySelector('header button[aria-haspopup=menu]').click();`);
    await pageShows(`byText('个人中心')`);
    await inPage(`press('个人中心');`);
    await pageShows(`byText('添加孩子档案')`);
    await inPage(`press('添加孩子档案');`);
    await pageShows(`document.querySelector('[role=dialog]')`);
    await inPage(`fill('[role=dialog] input:not([type=date])', '米粒'); press('添加');`);
    await pageShows(`!document.querySelector('[role=dialog]') && document.querySelector('header').textContent.includes('米粒')`);
    // The update check that runs five seconds after start may fall in this window; it is no part of it.
    const create = (await requests())
      .slice(beforeCreate)
      .filter((r) => r.path !== '/api/v1/paxolune/updater')
      .map((r) => `${r.method} ${r.path} ${r.status}`);
    expect(create).toEqual([
      'POST /api/v1/paxolune/child/create 401',
      'POST /api/api-vemo/v1/user/refresh-token 200',
      'POST /api/v1/paxolune/child/create 200',
    ]);

    // Signing out leaves nothing behind in the credential store.
    await inPage(`press('退出登录');`);
    await pageShows(`location.pathname === '/login'`);
    const left = await host.call<string | null>('plugin:keychain|read', { name: TOKEN_ITEMS[1] });
    expect(left).toEqual({ ok: true, value: null });
  });
});
