// Self-update in the real host against the stand-in: a signed newer build is offered five seconds
// after start, downloaded with progress, installed over the running executable and relaunched; a
// tampered bundle, a bundle signed with another key and a truncated download are refused and leave
// the executable on disk byte for byte as it was.
//
// The two hosts (paxolune-e2e-old at the configured version, paxolune-e2e-new at 0.1.9) and the
// throw-away key pair whose public half both carry are made by the build in build/updater-e2e.
import { spawnSync } from 'node:child_process';
import { chmodSync, copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, readlinkSync, rmSync, statSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, describe, expect, it, onTestFailed } from 'vitest';
import { makeKeyPair, publish, signBytes } from '../../scripts/release.mjs';
import { buildDir, hostEnv, makeFolders, repoRoot, startHost, type HostFolders, type RunningHost } from './support/host';
import { startStandin, type Standin } from './support/standin';
import { pageCalls } from './support/hostPage';
import { SETTLE_LIMIT_MS } from '../../web/testing/settle';

const updaterDir = join(buildDir, 'updater-e2e');
const oldExecutable = join(updaterDir, 'paxolune-e2e-old');
const newExecutable = join(updaterDir, 'paxolune-e2e-new');
const secretKey = () => readFileSync(join(updaterDir, 'e2e.key'), 'utf8');
const NEW_VERSION = '0.1.9';
const BUNDLE = `paxolune-${NEW_VERSION}-linux-x86_64`;
const EMAIL = 'updater-parent@example.com';

const pageHelpers = `
  const textOf = (el) => el.textContent.replace(/\\s+/g, ' ').trim();
  const press = (text) => {
    const target = [...document.querySelectorAll('button')].find((el) => textOf(el) === text || el.getAttribute('aria-label') === text);
    if (!target) throw new Error('nothing reads ' + text);
    target.click();
  };
  const fill = (selector, value) => {
    const input = document.querySelector(selector);
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const dialogTitle = () => document.getElementById('update-dialog-title')?.textContent ?? null;`;

let host: RunningHost | undefined;
const { inPage, pageShows } = pageCalls(() => host, pageHelpers);
let installFolder: string | undefined;
let keptHome: string | undefined;



/** The running release, installed in a folder of its own as a user would have it. */
function installOldRelease(): string {
  installFolder = mkdtempSync(join(tmpdir(), 'paxolune-e2e-install-'));
  const executable = join(installFolder, 'paxolune');
  copyFileSync(oldExecutable, executable);
  chmodSync(executable, 0o755);
  return executable;
}

let oldBuild: string | undefined;

/** The running release, installed by `make install` into the home's ~/.local, menu entry and all. */
function installOldReleaseForTheUser(folders: HostFolders): string {
  // The install script takes the executable from a build folder: one holding the old release.
  oldBuild = mkdtempSync(join(tmpdir(), 'paxolune-e2e-old-build-'));
  mkdirSync(join(oldBuild, 'src'));
  copyFileSync(oldExecutable, join(oldBuild, 'src/paxolune'));
  chmodSync(join(oldBuild, 'src/paxolune'), 0o755);
  const installed = spawnSync('scripts/install', [], {
    cwd: repoRoot,
    env: { ...hostEnv(folders), BUILD_DIR: oldBuild, PREFIX: '' },
    encoding: 'utf8',
  });
  expect(installed.status, installed.stdout + installed.stderr).toBe(0);
  installFolder = join(folders.home, '.local/bin');
  return join(installFolder, 'paxolune');
}

/** Processes started from this executable (the relaunched host is no child of the driver). */
function processesOf(executable: string): number[] {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map(Number)
    .filter((pid) => {
      try {
        return readlinkSync(`/proc/${pid}/exe`) === executable;
      } catch {
        return false;
      }
    });
}

async function untilTrue(check: () => boolean, what: string, timeoutMs = SETTLE_LIMIT_MS): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  while (!check()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

function count(text: string, part: string): number {
  return text.split(part).length - 1;
}

/** Starts the old release, waits for the offer, asks for the update and answers the error shown. */
async function offeredUpdateIsRefused(executable: string, title = `禾萤 v${NEW_VERSION} 已就绪`): Promise<string> {
  host = await startHost({ inPlace: executable });
  await pageShows(`dialogTitle() === ${JSON.stringify(title)}`);
  await inPage(`press('更新并重启');`);
  await pageShows(`dialogTitle() === '下载失败'`);
  return inPage<string>(`return document.querySelector('[role=dialog]').textContent;`);
}

function expectUnchanged(executable: string) {
  expect(readFileSync(executable).equals(readFileSync(oldExecutable))).toBe(true);
  expect(statSync(executable).mode & 0o777).toBe(0o755);
  expect(readdirSync(installFolder!)).toEqual(['paxolune']); // no partial file left beside it
}

afterEach(async () => {
  await host?.stop();
  host = undefined;
  if (installFolder) {
    for (const pid of processesOf(join(installFolder, 'paxolune'))) process.kill(pid, 'SIGKILL');
    rmSync(installFolder, { recursive: true, force: true });
  }
  installFolder = undefined;
  if (keptHome) rmSync(keptHome, { recursive: true, force: true });
  keptHome = undefined;
  if (oldBuild) rmSync(oldBuild, { recursive: true, force: true });
  oldBuild = undefined;
});

describe('self-update against the stand-in', () => {
  let standin: Standin;
  let releases: string;

  beforeAll(async () => {
    releases = mkdtempSync(join(tmpdir(), 'paxolune-e2e-releases-'));
    // The stand-in offers only releases signed with the key the two test hosts carry.
    standin = await startStandin({ releaseDir: releases, releaseKey: join(updaterDir, 'e2e.pub') });
  });

  afterAll(async () => {
    await standin?.stop();
    rmSync(releases, { recursive: true, force: true });
  });

  const publishNew = (key: string, notes = '- 修复若干问题') =>
    publish({ secretKeyText: key, bundle: newExecutable, version: NEW_VERSION, releases, notes });

  it.each([
    ['in a folder of its own', false],
    ['by make install in ~/.local/bin', true],
  ])('installed %s: offers a signed newer build after five seconds, installs it with progress, relaunches, and About shows the new version', async (_where, userInstall) => {
    onTestFailed(() => console.log(`host output:\n${host?.output().slice(-6000)}\nstand-in:\n${standin.output().slice(-2000)}`));
    publishNew(secretKey());
    const folders = makeFolders(); // kept for the second start
    keptHome = folders.home;
    const executable = userInstall ? installOldReleaseForTheUser(folders) : installOldRelease();
    host = await startHost({ inPlace: executable, folders });
    await pageShows(`dialogTitle() === '禾萤 v${NEW_VERSION} 已就绪'`);
    // The offer comes from the start-up check, which waits five seconds after the dialog mounts.
    expect(await inPage<number>(`return performance.now();`)).toBeGreaterThanOrEqual(5000);
    expect(await inPage<string>(`return document.querySelector('[data-testid=release-notes]').textContent;`)).toBe('- 修复若干问题');

    // The page is gone once the host relaunches, so it reports what the bar showed on the console.
    await inPage(`
      let last = null;
      new MutationObserver(() => {
        const bar = document.querySelector('[role=progressbar]');
        const value = bar && bar.getAttribute('aria-valuenow');
        if (value !== null && value !== last) { last = value; console.info('[e2e] progress ' + value); }
      }).observe(document.body, { subtree: true, childList: true, attributes: true });
      press('更新并重启');`);
    await host.waitForOutput('[updater] install_done relaunching');
    const size = statSync(newExecutable).size;
    const output = () => host!.output();
    expect(output()).toContain(`[updater] download_started total_bytes=${size}`);
    expect(output()).toContain(`[updater] download_finished bytes=${size}`);
    const progress = [...output().matchAll(/\[e2e\] progress (\d+)/g)].map((m) => Number(m[1]));
    expect(progress[0]).toBe(0);
    expect(progress.at(-1)).toBe(100);
    expect(progress).toEqual([...progress].sort((a, b) => a - b));

    // The new executable is in place and the relaunched host runs it: its own start-up check finds
    // nothing newer than itself.
    expect(readFileSync(executable).equals(readFileSync(newExecutable))).toBe(true);
    expect(statSync(executable).mode & 0o777).toBe(0o755);
    expect(readdirSync(installFolder!)).toEqual(['paxolune']);
    await untilTrue(() => count(output(), '[window] page loaded') >= 2, 'the relaunched window');
    await untilTrue(() => output().includes('[updater] check_done no_update'), 'the relaunched host to check');
    await untilTrue(() => processesOf(executable).length > 0, 'the relaunched process');
    for (const pid of processesOf(executable)) process.kill(pid, 'SIGTERM');
    await untilTrue(() => processesOf(executable).length === 0, 'the relaunched host to end');
    await host.stop();

    // Started again under the driver, the installed executable shows its version in About.
    host = await startHost({ inPlace: executable, folders });
    try {
      await pageShows(`location.pathname === '/login' && document.querySelector('input[type=email]')`);
      await inPage(`fill('input[type=email]', arguments[0]); press('发送验证码');`, EMAIL);
      await pageShows(`document.body.textContent.includes('验证码已发送')`);
      await inPage(`fill('#login-code', arguments[0]); press('登 录 / 注 册');`, standin.signInCode);
      await pageShows(`location.pathname === '/' && document.querySelector('header')`);
      await inPage(`press('关于禾萤');`);
      await pageShows(`document.querySelector('[data-testid=about-version]')?.textContent === 'v${NEW_VERSION}'`);
      expect(await host.call('plugin:app|version')).toEqual({ ok: true, value: NEW_VERSION });
    } finally {
      for (const name of ['paxolune.access_token', 'paxolune.refresh_token']) await host.call('plugin:keychain|delete', { name });
    }
    if (userInstall) {
      // The updated executable is still the one the install wrote: uninstalling removes it with the rest.
      await host.stop();
      host = undefined;
      const removed = spawnSync('scripts/install', ['--uninstall'], { cwd: repoRoot, env: { ...hostEnv(folders), PREFIX: '' }, encoding: 'utf8' });
      expect(removed.status, removed.stdout + removed.stderr).toBe(0);
      expect(existsSync(executable)).toBe(false);
      expect(existsSync(join(folders.home, '.local/share/applications/com.paxolune.desk.desktop'))).toBe(false);
    }
  });
});

describe('self-update from a release host that offers bad releases', () => {
  // In place of the stand-in on its address, which refuses to offer such releases: the host's own
  // checks are what must stop them.
  let server: Server;
  const sockets = new Set<import('node:net').Socket>();
  let served: { bundle: Buffer; signature: string; notes: string; truncate: boolean };

  beforeAll(async () => {
    server = createServer((request, response) => {
      if (request.url?.startsWith('/api/v1/paxolune/updater')) {
        response.writeHead(200, { 'content-type': 'application/json' });
        response.end(
          JSON.stringify({
            version: NEW_VERSION,
            pub_date: '',
            notes: served.notes,
            url: `http://127.0.0.1:10003/releases/${BUNDLE}`,
            signature: served.signature,
          }),
        );
      } else if (request.url === `/releases/${BUNDLE}`) {
        const { bundle, truncate } = served;
        response.writeHead(200, { 'content-type': 'application/octet-stream', 'content-length': bundle.length });
        if (truncate) response.write(bundle.subarray(0, bundle.length >> 1), () => response.socket?.destroy());
        else response.end(bundle);
      } else {
        response.writeHead(404).end();
      }
    });
    server.on('connection', (socket) => {
      sockets.add(socket);
      socket.on('close', () => sockets.delete(socket));
    });
    await new Promise<void>((resolve) => server.listen(10003, '127.0.0.1', resolve));
  });

  afterAll(async () => {
    for (const socket of sockets) socket.destroy();
    await new Promise((resolve) => server?.close(resolve));
  });

  const release = (key: string, notes = '- 修复若干问题') => {
    const bundle = readFileSync(newExecutable);
    return { bundle, signature: signBytes(key, bundle, BUNDLE, new Date(), { version: NEW_VERSION }), notes, truncate: false };
  };

  it.each([
    {
      name: 'a tampered bundle',
      prepare: () => {
        const signed = release(secretKey());
        const bundle = Buffer.from(signed.bundle);
        bundle[Math.floor(bundle.length / 2)] ^= 0x01;
        return { ...signed, bundle };
      },
      says: 'does not verify against the configured public key',
      shows: '新版本没有通过安全校验',
      forced: false,
    },
    {
      name: 'a forced bundle signed with another key',
      prepare: () => release(makeKeyPair().secretKey, '[force] 安全更新'),
      says: 'not with the configured key',
      shows: '新版本没有通过安全校验',
      forced: true,
    },
    {
      // The running release's own bundle and genuine signature, offered again under a newer number.
      name: 'a genuine older bundle offered as a newer version',
      prepare: () => {
        const bundle = readFileSync(oldExecutable);
        return { bundle, signature: signBytes(secretKey(), bundle, 'paxolune-0.1.8-linux-x86_64', new Date(), { version: '0.1.8' }), notes: '', truncate: false };
      },
      says: `offered as ${NEW_VERSION} but its signature is for version 0.1.8`,
      shows: '新版本没有通过安全校验',
      forced: false,
    },
    {
      name: 'a bundle whose signature names no version',
      prepare: () => {
        const bundle = readFileSync(newExecutable);
        return { bundle, signature: signBytes(secretKey(), bundle, BUNDLE), notes: '', truncate: false };
      },
      says: 'does not name the version',
      shows: '新版本没有通过安全校验',
      forced: false,
    },
    {
      name: 'a truncated download',
      prepare: () => ({ ...release(secretKey()), truncate: true }),
      says: /truncated|download failed/,
      shows: /下载的文件不完整|无法连接到更新服务器/,
      forced: false,
    },
  ])('refuses $name and leaves the executable unchanged', async ({ prepare, says, shows, forced }) => {
    onTestFailed(() => console.log(`host output:\n${host?.output().slice(-4000)}`));
    served = prepare();
    const executable = installOldRelease();
    const shown = await offeredUpdateIsRefused(executable, forced ? `需要更新到 v${NEW_VERSION}` : undefined);
    // The parent reads what happened in plain words; the host's own text goes to the log.
    expect(shown).toMatch(shows);
    expect(shown).not.toContain('plugin:updater');
    await host!.waitForOutput('[update-dialog] download_failed');
    expect(host!.output()).toMatch(says);
    if (forced) {
      // A forced release stays in front: no close button, the backdrop does nothing, only retry or quit.
      await inPage(`document.querySelector('[data-testid=update-backdrop]').click();`);
      const buttons = await inPage<string[]>(
        `return [...document.querySelectorAll('[role=dialog] button')].map((b) => b.getAttribute('aria-label') ?? textOf(b));`,
      );
      expect(buttons).toEqual(['退出应用', '重试']);
      expect(await inPage<string | null>(`return dialogTitle();`)).toBe('下载失败');
    }
    if (!served.truncate) expect(host!.output()).toContain('[updater] refused:');
    expect(host!.output()).not.toContain('[updater] installed');
    expectUnchanged(executable);
  });
});
