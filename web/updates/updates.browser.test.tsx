import { act } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { DownloadEvent, Update } from '../bridge/updater';
import { replaceTransport } from '../shell/api/client';
import { loadTokenStore, saveTokens } from '../shell/api/tokenStore';
import { appRoutes } from '../shell/app/routes';
import { useSessionStore } from '../shell/session/sessionStore';
import { ok, scriptedService } from '../testing/fakeTransport';
import { settleLimit } from '../testing/settle';
import { click, mountForEachTest } from '../testing/render';
import { AboutDialog } from './AboutDialog';
import { UpdateDialog } from './UpdateDialog';
import { STORAGE_KEYS } from './updateService';

const bridge = vi.hoisted(() => ({ check: vi.fn(), relaunch: vi.fn(), exit: vi.fn(), getVersion: vi.fn() }));
vi.mock('../bridge/updater', () => ({ check: bridge.check }));
vi.mock('../bridge/process', () => ({ relaunch: bridge.relaunch, exit: bridge.exit }));
vi.mock('../bridge/app', () => ({ getVersion: bridge.getVersion }));

const view = mountForEachTest();

/** An update whose download the test drives event by event. */
function scriptedUpdate(version = '0.2.0', body = '- 新增迷宫\n- 修复打印') {
  let emit: (e: DownloadEvent) => void = () => {};
  let settle: { resolve: () => void; reject: (e: unknown) => void } | undefined;
  const update = {
    rid: 1,
    currentVersion: '0.1.8',
    version,
    body,
    rawJson: {},
    downloadAndInstall: vi.fn(
      (onEvent: (e: DownloadEvent) => void) =>
        new Promise<void>((resolve, reject) => {
          emit = onEvent;
          settle = { resolve, reject };
        }),
    ),
  } as unknown as Update;
  return {
    update,
    send: (e: DownloadEvent) => act(async () => emit(e)),
    finish: () => act(async () => settle!.resolve()),
    fail: (e: unknown) => act(async () => settle!.reject(e)),
  };
}

const text = () => document.body.textContent ?? '';
const dialogTitle = () => document.getElementById('update-dialog-title')?.textContent ?? null;
function button(label: string): HTMLButtonElement | undefined {
  return [...document.querySelectorAll('button')].find((b) => b.textContent?.trim() === label || b.getAttribute('aria-label') === label);
}
async function press(label: string) {
  const found = button(label);
  if (!found) throw new Error(`no button ${label}`);
  await click(found);
}

beforeEach(() => {
  localStorage.clear();
  for (const f of Object.values(bridge)) f.mockReset();
  bridge.relaunch.mockResolvedValue(undefined);
  bridge.exit.mockResolvedValue(undefined);
  bridge.getVersion.mockResolvedValue('0.1.8');
});

describe('update dialog', () => {
  it('offers a release after the start-up check; "稍后提醒" snoozes a day and a manual check still offers it', async () => {
    const { update } = scriptedUpdate();
    bridge.check.mockResolvedValue(update);
    await view.render(<UpdateDialog autoCheckDelay={0} />);
    await vi.waitFor(() => expect(dialogTitle()).toBe('禾萤 v0.2.0 已就绪'), settleLimit);
    expect(text()).toContain('下载完成后会自动重启应用，未保存的练习参数会丢失。');
    expect(document.querySelector('[data-testid=release-notes]')?.textContent).toBe('- 新增迷宫\n- 修复打印');
    expect(['跳过此版本', '稍后提醒', '更新并重启', '关闭'].every((l) => button(l))).toBe(true);

    await press('稍后提醒');
    expect(dialogTitle()).toBeNull();
    expect(Number(localStorage.getItem(STORAGE_KEYS.snoozedUntil))).toBeGreaterThan(Date.now() + 23 * 3_600_000);

    await act(async () => void (await window.__paxoluneCheckUpdate!()));
    expect(dialogTitle()).toBe('禾萤 v0.2.0 已就绪');
    await click(document.querySelector('[data-testid=update-backdrop]') as HTMLElement);
    expect(dialogTitle()).toBeNull();
  });

  it('cannot dismiss a forced release: no close button, the backdrop does nothing, only update or quit', async () => {
    const { update } = scriptedUpdate('0.3.0', '[force] 修复了导出问题');
    bridge.check.mockResolvedValue(update);
    localStorage.setItem(STORAGE_KEYS.skippedVersion, '0.3.0');
    await view.render(<UpdateDialog autoCheckDelay={0} />);
    await vi.waitFor(() => expect(dialogTitle()).toBe('需要更新到 v0.3.0'), settleLimit);
    expect(text()).toContain('为保证功能正常，必须更新到此版本后才能继续使用。');
    expect(document.querySelector('[data-testid=release-notes]')?.textContent).toBe('修复了导出问题');
    expect(button('关闭')).toBeUndefined();
    expect(button('跳过此版本')).toBeUndefined();
    expect(button('稍后提醒')).toBeUndefined();
    await click(document.querySelector('[data-testid=update-backdrop]') as HTMLElement);
    expect(dialogTitle()).toBe('需要更新到 v0.3.0');
    await press('退出应用');
    expect(bridge.exit).toHaveBeenCalledWith(0);
  });

  it('shows the download with its progress, locks the dialog, and offers a retry when the host refuses the bundle', async () => {
    const download = scriptedUpdate();
    bridge.check.mockResolvedValue(download.update);
    await view.render(<UpdateDialog autoCheckDelay={0} />);
    await vi.waitFor(() => expect(button('更新并重启')).toBeDefined(), settleLimit);
    await press('更新并重启');
    expect(dialogTitle()).toBe('正在下载新版本');
    expect(button('关闭')).toBeUndefined();

    await download.send({ event: 'Started', data: { contentLength: 2048 } });
    await download.send({ event: 'Progress', data: { chunkLength: 1024 } });
    expect(text()).toContain('正在下载 v0.2.0 （1.0 KB / 2.0 KB）');
    expect(document.querySelector('[role=progressbar]')?.getAttribute('aria-valuenow')).toBe('50');
    expect(text()).toContain('50%');
    await click(document.querySelector('[data-testid=update-backdrop]') as HTMLElement);
    expect(dialogTitle()).toBe('正在下载新版本');

    await download.fail("plugin:updater|download_and_install: the update's signature does not verify against the configured public key");
    expect(dialogTitle()).toBe('下载失败');
    expect(text()).toContain('新版本没有通过安全校验，已停止安装，当前版本不受影响。');
    expect(text()).not.toContain('plugin:updater');
    expect(text()).toContain('请检查网络连接后点"重试"。');
    expect(bridge.relaunch).not.toHaveBeenCalled();

    await press('重试');
    expect(dialogTitle()).toBe('正在下载新版本');
    await download.send({ event: 'Started', data: {} });
    await download.send({ event: 'Progress', data: { chunkLength: 4096 } });
    expect(text()).not.toContain('KB'); // an unknown size shows no byte counts
    await download.send({ event: 'Finished' });
    expect(text()).toContain('100%');
    await download.finish();
    await vi.waitFor(() => expect(bridge.relaunch).toHaveBeenCalledTimes(1), settleLimit);
  });

  it.each(['- 修复打印', '[force] 安全更新'])('lets the parent stop a download that hangs (notes %s)', async (body) => {
    const download = scriptedUpdate('0.2.0', body);
    const cancel = vi.fn(async () => download.fail('plugin:updater|download_and_install: the update download was cancelled'));
    (download.update as unknown as { cancel: () => Promise<void> }).cancel = cancel;
    bridge.check.mockResolvedValue(download.update);
    await view.render(<UpdateDialog autoCheckDelay={0} />);
    await vi.waitFor(() => expect(button('更新并重启')).toBeDefined(), settleLimit);
    await press('更新并重启');
    await download.send({ event: 'Started', data: { contentLength: 1 << 20 } });
    await press('取消下载');
    expect(cancel).toHaveBeenCalledTimes(1);
    await vi.waitFor(() => expect(dialogTitle()).toBe('下载失败'), settleLimit);
    expect(text()).toContain('已取消下载。');
    // Not forced: it can be closed; forced: quit or try again.
    expect(button(body.startsWith('[force]') ? '退出应用' : '稍后再试')).toBeDefined();
    expect(button('重试')).toBeDefined();
  });

  it('offers no download for an installation the package manager updates', async () => {
    const { update } = scriptedUpdate();
    (update as unknown as { installable: boolean }).installable = false;
    bridge.check.mockResolvedValue(update);
    await view.render(<UpdateDialog autoCheckDelay={0} />);
    await vi.waitFor(() => expect(dialogTitle()).toBe('禾萤 v0.2.0 已就绪'), settleLimit);
    expect(text()).toContain('此安装由系统的软件包管理器管理，请通过软件包管理器更新到 v0.2.0。');
    expect(button('更新并重启')).toBeUndefined();
    expect(button('稍后提醒')).toBeDefined();
    expect(update.downloadAndInstall).not.toHaveBeenCalled();
  });

  it('answers a manual check with "已是最新版本" or the failure; automatic ones stay silent', async () => {
    bridge.check.mockResolvedValue(null);
    const warn = vi.spyOn(console, 'warn');
    await view.render(<UpdateDialog autoCheckDelay={0} />);
    await vi.waitFor(() => expect(bridge.check).toHaveBeenCalledTimes(1), settleLimit);
    expect(dialogTitle()).toBeNull();

    await act(async () => void (await window.__paxoluneCheckUpdate!()));
    expect(dialogTitle()).toBe('已是最新版本');
    expect(text()).toContain('你正在使用最新版本，无需更新。');
    await press('好的');
    expect(dialogTitle()).toBeNull();

    bridge.check.mockRejectedValue(
      'plugin:updater|check: the update endpoint could not be reached: Could not connect to 127.0.0.1: Connection refused',
    );
    await act(async () => void (await window.__paxoluneCheckUpdate!()));
    expect(dialogTitle()).toBe('检查更新失败');
    expect(text()).toContain('无法连接到更新服务器，请检查网络后重试。');
    expect(text()).not.toContain('Connection refused');
    await press('关闭');
    expect(dialogTitle()).toBeNull();
    expect(localStorage.getItem(STORAGE_KEYS.snoozedUntil)).toBeNull(); // closing an info box is no snooze

    await act(async () => window.dispatchEvent(new Event('online'))); // the last check is fresh: throttled
    expect(bridge.check).toHaveBeenCalledTimes(3);
    localStorage.setItem(STORAGE_KEYS.lastCheckAt, String(Date.now() - 31 * 60_000));
    await act(async () => window.dispatchEvent(new Event('online')));
    await vi.waitFor(() => expect(bridge.check).toHaveBeenCalledTimes(4), settleLimit);
    await vi.waitFor(() => expect(warn).toHaveBeenCalledWith(expect.stringContaining('[update-dialog] silent_error')), settleLimit);
    expect(dialogTitle()).toBeNull();
  });
});

describe('About dialog', () => {
  it('opens from the About button of the layout and closes with its close button', async () => {
    await loadTokenStore(null);
    await saveTokens('A', 'R');
    useSessionStore.setState({ isAuthenticated: true, email: 'parent@x.cn', userId: null });
    replaceTransport(scriptedService(() => ok()).transport);
    await view.render(<RouterProvider router={createMemoryRouter(appRoutes, { initialEntries: ['/'] })} />);
    await press('关于禾萤');
    await vi.waitFor(() => expect(document.querySelector('[data-testid=about-version]')?.textContent).toBe('v0.1.8'), settleLimit);
    expect(document.getElementById('about-dialog-title')?.textContent).toBe('关于禾萤');
    await press('关闭');
    expect(document.getElementById('about-dialog-title')).toBeNull();
    await press('关于禾萤');
    await vi.waitFor(() => expect(document.getElementById('about-dialog-title')).not.toBeNull(), settleLimit);
    await act(async () => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', cancelable: true }));
    });
    expect(document.getElementById('about-dialog-title')).toBeNull();
  });

  it('shows the configured version and the last check; "检查更新" closes only after the check, whose offer shows even for a skipped version', async () => {
    localStorage.setItem(STORAGE_KEYS.skippedVersion, '0.2.0');
    localStorage.setItem(STORAGE_KEYS.lastError, 'the update endpoint did not respond with a successful status code (HTTP 502)');
    const { update } = scriptedUpdate();
    let answer!: (u: Update) => void;
    bridge.check.mockReturnValue(new Promise<Update>((r) => (answer = r)));
    const onOpenChange = vi.fn();
    // The automatic check is already running when the user asks.
    await view.render(
      <>
        <UpdateDialog autoCheckDelay={0} />
        <AboutDialog open onOpenChange={onOpenChange} />
      </>,
    );
    await vi.waitFor(() => expect(bridge.check).toHaveBeenCalledTimes(1), settleLimit);
    await vi.waitFor(() => expect(document.querySelector('[data-testid=about-version]')?.textContent).toBe('v0.1.8'), settleLimit);
    expect(document.querySelector('[data-testid=about-last-check]')?.textContent).toBe('从未检查');
    expect(document.querySelector('[data-testid=about-last-error]')?.textContent).toBe(
      '上次检查失败 · 从未检查更新服务器暂时不可用，请稍后再试。the update endpoint did not respond with a successful status code (HTTP 502)',
    );

    await press('检查更新');
    expect(button('检查中...')?.disabled).toBe(true);
    expect(onOpenChange).not.toHaveBeenCalled();
    await act(async () => answer(update));
    await vi.waitFor(() => expect(onOpenChange).toHaveBeenCalledWith(false), settleLimit);
    expect(bridge.check).toHaveBeenCalledTimes(1); // shared with the automatic check
    expect(dialogTitle()).toBe('禾萤 v0.2.0 已就绪');
  });

  it('shows "—" when the version cannot be read and closes even without an update dialog', async () => {
    bridge.getVersion.mockRejectedValue('plugin:app|version: not allowed');
    const onOpenChange = vi.fn();
    await view.render(<AboutDialog open onOpenChange={onOpenChange} />);
    await vi.waitFor(() => expect(bridge.getVersion).toHaveBeenCalled(), settleLimit);
    expect(document.querySelector('[data-testid=about-version]')?.textContent).toBe('—');
    await press('检查更新');
    await vi.waitFor(() => expect(onOpenChange).toHaveBeenCalledWith(false), settleLimit);
  });
});
