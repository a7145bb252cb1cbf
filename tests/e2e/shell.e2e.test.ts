// The shell in Chromium against the built front end and the stand-in service: the guard, the
// sign-in road, the profile page and the road of an expired access token.
import { afterEach, beforeEach, describe, expect, it, onTestFailed, vi } from 'vitest';
import type { BrowserContext, Locator, Page, Request } from 'playwright-core';
import { startAppForFile } from './support/app';
import { newDesktopContext, recordConsole, type PageLog } from './support/browser';
import { signInThroughForm } from './support/signIn';
import { SETTLE_LIMIT_MS } from '../../web/testing/settle';

const EMAIL = 'parent@example.com';
const REFRESH_PATH = '/api/api-vemo/v1/user/refresh-token';

const app = startAppForFile();
let context: BrowserContext;
let page: Page;
let log: PageLog;
let serviceRequests: Request[];
let openRequests = 0;

beforeEach(async () => {
  await app.standin.control('clear');
  context = await newDesktopContext(app.browser);
  page = await context.newPage();
  log = recordConsole(page);
  serviceRequests = [];
  onTestFailed(() => {
    console.log(`page log:\n${log.lines.join('\n')}\nstand-in:\n${app.standin.output().slice(-3000)}`);
  });
  openRequests = 0;
  const toService = (request: Request) => request.url().startsWith(app.standin.baseUrl) && request.method() !== 'OPTIONS';
  page.on('request', (request) => {
    if (!toService(request)) return;
    serviceRequests.push(request);
    openRequests += 1;
  });
  const ended = (request: Request) => {
    if (toService(request)) openRequests -= 1;
  };
  page.on('requestfinished', ended);
  page.on('requestfailed', ended);
});

afterEach(async () => {
  await context?.close();
});

const paths = () => serviceRequests.map((r) => new URL(r.url()).pathname);
// The account and record calls only: pictures are fetched from the same host whenever a sheet is
// made, and the home page starts one for a card the pointer happens to rest on.
const apiRequests = () => serviceRequests.filter((r) => new URL(r.url()).pathname.startsWith('/api/'));

async function signIn(email = EMAIL) {
  await signInThroughForm(page, app.frontend.baseUrl, email, app.standin.signInCode);
  // The child profiles load right after sign-in (the home page may ask once more); let that
  // finish before a test meddles.
  await vi.waitFor(() => expect(log.matching('[child] refresh count=').length).toBeGreaterThanOrEqual(1), {
    timeout: SETTLE_LIMIT_MS,
  });
  await serviceQuiet();
}

/** Resolves once no request to the service has been open for a short while. */
async function serviceQuiet() {
  let quietSince = Date.now();
  await vi.waitFor(
    () => {
      if (openRequests > 0) quietSince = Date.now();
      expect(Date.now() - quietSince).toBeGreaterThanOrEqual(300);
    },
    { timeout: SETTLE_LIMIT_MS, interval: 50 },
  );
}

describe('guard and sign-in', () => {
  it('sends a signed-out visitor from a guarded page to the sign-in page', async () => {
    await page.goto(`${app.frontend.baseUrl}/profile`);
    await page.getByText('欢迎回来').waitFor();
    expect(new URL(page.url()).pathname).toBe('/login');
    expect(await page.title()).toBe('禾萤 · 画少，乐趣多');
  });

  it('treats the page file the desktop window opens as the home address', async () => {
    await signIn();
    await page.goto(`${app.frontend.baseUrl}/index.html`);
    await page.getByText('欢迎回来').waitFor(); // a fresh page in a plain browser is signed out
    expect(new URL(page.url()).pathname).toBe('/login');
    expect(await page.getByText('404').count()).toBe(0);
  });

  it('refuses bad input with the right words and sends nothing', async () => {
    await page.goto(`${app.frontend.baseUrl}/login`);
    const error = page.getByRole('alert');
    await page.getByRole('textbox', { name: '邮箱' }).fill('parent@example.c');
    await page.getByRole('button', { name: '发送验证码' }).click();
    expect(await error.textContent()).toBe('请输入正确的邮箱');
    await page.getByRole('textbox', { name: '邮箱' }).fill(EMAIL);
    await page.getByPlaceholder('6 位数字').fill('12345');
    await page.getByRole('button', { name: '登 录 / 注 册' }).click();
    expect(await error.textContent()).toBe('验证码应为 6 位数字');
    await page.getByPlaceholder('6 位数字').pressSequentially('a6 7');
    expect(await page.getByPlaceholder('6 位数字').inputValue()).toBe('123456');
    expect(paths().filter((p) => p.startsWith('/api/v1/user/'))).toEqual([]);
  });

  it('signs in with the code and shows the frame; the tokens stay out of local storage', async () => {
    await signIn();
    const header = page.locator('header');
    await header.getByText('禾 萤').waitFor();
    expect(await header.getByRole('button', { name: new RegExp(EMAIL) }).isVisible()).toBe(true);
    for (const label of ['首页', '学习练习', '益智游戏', '手工美劳', '知识卡片', '故事绘本', '亲子互动', '收藏', '历史记录']) {
      expect(await page.locator('aside').getByRole('link', { name: label }).isVisible()).toBe(true);
    }
    expect(await page.locator('aside [aria-current=page]').textContent()).toBe('首页');
    const stored = await page.evaluate(() => ({ ...localStorage }));
    expect(stored['paxolune.email']).toBe(EMAIL);
    expect(Number(stored['paxolune.user_id'])).toBeGreaterThan(0);
    expect(JSON.stringify(stored)).not.toMatch(/token/);
    expect(paths().slice(0, 2)).toEqual(['/api/v1/user/send-code', '/api/v1/user/verify-register']);
    expect(paths()).toContain('/api/v1/paxolune/child/list');
    // A plain browser has no host to identify the device, so nothing is registered or bound.
    expect(log.matching('[device] register_failed').length).toBeGreaterThan(0);
    expect(log.matching('[device] bind_skip reason=no_device_id')).toHaveLength(1);
    await page.screenshot({ path: 'build/screenshots/shell-layout.png' }).catch(() => undefined);
  });

  it('shows the refusal of a wrong code', async () => {
    await page.goto(`${app.frontend.baseUrl}/login`);
    await page.getByRole('textbox', { name: '邮箱' }).fill(EMAIL);
    await page.getByRole('button', { name: '发送验证码' }).click();
    await page.getByText('验证码已发送').waitFor();
    expect(await page.getByRole('button', { name: /^\d+s 后重发$/ }).isDisabled()).toBe(true);
    const wrong = app.standin.signInCode === '000000' ? '111111' : '000000';
    await page.getByPlaceholder('6 位数字').fill(wrong);
    await page.getByRole('button', { name: '登 录 / 注 册' }).click();
    await page.getByRole('alert').waitFor();
    expect((await page.getByRole('alert').textContent())?.length).toBeGreaterThan(0);
    expect(new URL(page.url()).pathname).toBe('/login');
  });
});

describe('the look', () => {
  /** The computed values of the named properties, plus the element's box size in CSS pixels. */
  async function computed(target: Locator, properties: string[]): Promise<Record<string, string>> {
    return target.first().evaluate((element, names) => {
      const style = getComputedStyle(element);
      const box = element.getBoundingClientRect();
      const values: Record<string, string> = { box: `${box.width}x${box.height}` };
      for (const name of names) if (name !== 'box') values[name] = style.getPropertyValue(name);
      return values;
    }, properties);
  }

  async function expectLook(rows: [string, Locator, Record<string, string>][]) {
    for (const [name, target, expected] of rows) {
      const actual = await computed(target, Object.keys(expected));
      expect({ name, ...actual }).toMatchObject({ name, ...expected });
    }
  }

  it('draws the sign-in page, the frame, the profile page and the dialog at their sizes and layers', async () => {
    await page.goto(`${app.frontend.baseUrl}/login`);
    await page.getByText('欢迎回来').waitFor();
    await expectLook([
      ['page', page.locator('body'), { 'background-color': 'rgb(250, 250, 247)', color: 'rgb(31, 41, 55)' }],
      ['card', page.locator('#root > div > div'), { box: '720x540', 'border-top-left-radius': '12px' }],
      ['hero', page.locator('h1'), { 'font-size': '36px', 'line-height': '45px', 'font-weight': '500' }],
      ['agreement', page.locator('label:has(input[type=checkbox])'), { 'padding-top': '4px', 'margin-top': '0px' }],
    ]);

    await signIn();
    await expectLook([
      ['header', page.locator('header'), { height: '56px', 'padding-left': '20px', 'border-bottom-width': '1px' }],
      ['brand', page.locator('header .brand-name'), { 'letter-spacing': '4px', 'font-weight': '600', 'font-size': '14px' }],
      ['sidebar', page.locator('aside'), { width: '240px', 'border-right-width': '1px' }],
      [
        'active item',
        page.locator('aside [aria-current=page]'),
        { 'background-color': 'rgb(239, 246, 255)', color: 'rgb(59, 130, 246)', 'font-weight': '500' },
      ],
      ['about button', page.getByRole('button', { name: '关于禾萤' }), { padding: '6px', 'border-top-left-radius': '0px' }],
    ]);
    await page.locator('header button[aria-haspopup=menu]').click();
    await expectLook([['user menu', page.getByRole('menu'), { width: '176px', 'z-index': '50', 'margin-top': '6px' }]]);

    await page.getByRole('menuitem', { name: '个人中心' }).click();
    const addPrompt = page.getByRole('button', { name: /添加孩子档案/ });
    await addPrompt.waitFor();
    await expectLook([
      ['profile column', page.locator('main > div'), { 'max-width': '672px', padding: '24px 32px' }],
      ['add prompt', addPrompt, { padding: '24px 20px' }],
    ]);
    await addPrompt.click();
    const dialog = page.getByRole('dialog');
    await expectLook([
      ['backdrop', dialog.locator('xpath=../preceding-sibling::div[1]'), { position: 'fixed', 'z-index': '60' }],
      ['dialog layer', dialog.locator('xpath=..'), { 'z-index': '70' }],
      ['dialog', dialog, { width: '400px', 'border-top-left-radius': '16px' }],
    ]);
  });
});

describe('profile page', () => {
  it('creates, edits and deletes the child; the header follows', async () => {
    await signIn();
    await page.locator('header button[aria-haspopup=menu]').click();
    await page.getByRole('menuitem', { name: '个人中心' }).click();
    await page.getByText('添加孩子档案').first().waitFor();
    await page.screenshot({ path: 'build/screenshots/shell-profile-empty.png' }).catch(() => undefined);

    await page.getByRole('button', { name: /添加孩子档案/ }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByRole('textbox').first().fill('');
    await dialog.getByRole('textbox').first().pressSequentially('一二三四五六七八九十一二三');
    expect(await dialog.getByRole('textbox').first().inputValue()).toBe('一二三四五六七八九十一二');
    await dialog.getByRole('textbox').first().fill('米粒');
    await dialog.getByRole('button', { name: '女孩' }).click();
    await dialog.getByRole('button', { name: '🐼' }).click();
    await dialog.locator('input[type=date]').fill('2021-03-04');
    await dialog.getByRole('button', { name: '添加', exact: true }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.getByText('女孩 · 生日 2021-03-04').waitFor();
    const userButton = page.locator('header button[aria-haspopup=menu]');
    expect(await userButton.textContent()).toContain('🐼');
    expect(await userButton.textContent()).toContain('米粒');
    await page.screenshot({ path: 'build/screenshots/shell-profile.png' }).catch(() => undefined);

    await page.getByRole('button', { name: '编辑档案' }).click();
    await dialog.getByRole('textbox').first().fill('小米粒');
    await dialog.getByRole('button', { name: '保存' }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.locator('header').getByText('小米粒').waitFor();

    await page.getByRole('button', { name: '编辑档案' }).click();
    await dialog.getByRole('button', { name: '删除此档案' }).click();
    await dialog.getByRole('button', { name: '确认删除' }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: /添加孩子档案/ }).waitFor();
    expect(await userButton.textContent()).toContain(EMAIL);
  });

  it('signs out from the profile page', async () => {
    await signIn();
    await page.goto(`${app.frontend.baseUrl}/`); // a fresh page in a plain browser forgets the session
    await page.getByText('欢迎回来').waitFor();
    await signIn();
    await page.locator('header button[aria-haspopup=menu]').click();
    await page.getByRole('menuitem', { name: '个人中心' }).click();
    await page.getByRole('button', { name: '退出登录' }).click();
    await page.waitForURL(`${app.frontend.baseUrl}/login`);
    const stored = await page.evaluate(() => ({ ...localStorage }));
    expect(stored['paxolune.email']).toBeUndefined();
  });
});

describe('expired access token', () => {
  async function addChild(name: string) {
    await page.locator('header button[aria-haspopup=menu]').click();
    await page.getByRole('menuitem', { name: '个人中心' }).click();
    await page.getByRole('button', { name: /添加孩子档案/ }).click();
    await page.getByRole('dialog').getByRole('textbox').first().fill(name);
    await page.getByRole('dialog').getByRole('button', { name: '添加', exact: true }).click();
  }

  it('renews once and the request goes on', async () => {
    await signIn();
    await app.standin.control('expire-tokens');
    serviceRequests.length = 0;
    await addChild('米粒');
    await page.getByRole('dialog').waitFor({ state: 'detached' });
    await page.locator('header').getByText('米粒').waitFor();
    expect(apiRequests().map((r) => new URL(r.url()).pathname)).toEqual([
      '/api/v1/paxolune/child/create',
      REFRESH_PATH,
      '/api/v1/paxolune/child/create',
    ]);
    const [first, , second] = apiRequests();
    expect((await first.allHeaders()).authorization).not.toBe((await second.allHeaders()).authorization);
  });

  it('a refused renewal ends the session and shows the sign-in page', async () => {
    await signIn();
    await app.standin.control('expire-tokens');
    await app.standin.control('refuse-next-refresh');
    await addChild('米粒');
    await page.waitForURL(`${app.frontend.baseUrl}/login`);
    expect(log.matching('[app] session_expired')).toHaveLength(1);
  });

  it('a renewal that gets no answer keeps the session; the next try goes through', async () => {
    await signIn();
    await app.standin.control('expire-tokens');
    await page.route(`${app.standin.baseUrl}${REFRESH_PATH}`, (route) => route.abort('internetdisconnected'));
    await addChild('米粒');
    await page.getByText('保存失败').or(page.getByText('创建失败')).waitFor();
    expect(new URL(page.url()).pathname).toBe('/profile');
    await page.unroute(`${app.standin.baseUrl}${REFRESH_PATH}`);
    await page.getByRole('dialog').getByRole('button', { name: '添加', exact: true }).click();
    await page.getByRole('dialog').waitFor({ state: 'detached' });
    await page.locator('header').getByText('米粒').waitFor();
    expect(log.matching('[app] session_expired')).toHaveLength(0);
  });
});
