// Starts the real desktop host for end-to-end tests and drives its page through WebKit's
// WebDriver (WebKitWebDriver from webkit2gtk-driver). Needs a display, a session bus and, for
// the credential store, an unlocked keyring: run inside scripts/ci/with-desktop.
//
// Every host gets its own empty home, so the application folders, local storage and the
// device-id file start fresh; by default the executable is copied into an empty folder first,
// which shows that it needs no file beside it.
import { spawn, spawnSync, type ChildProcess } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { keepEvidenceIfFailed, watchForFailures, type EvidenceSource } from './evidence';
import { SETTLE_LIMIT_MS } from '../../../web/testing/settle';

export const repoRoot = resolve(import.meta.dirname, '../../..');
export const buildDir = resolve(repoRoot, process.env.BUILD_DIR ?? 'build');
export const hostExecutable = join(buildDir, 'src/paxolune');

export interface HostFolders {
  home: string;
  appConfig: string;
  appData: string;
  appCache: string;
  documents: string;
}

export type CallResult<T = unknown> = { ok: true; value: T } | { ok: false; error: string };

export interface HostOptions {
  /** Copy the executable into an empty folder and start it from there (default true). */
  isolatedCopy?: boolean;
  /** More environment for the host. */
  env?: Record<string, string>;
  /** Run this executable where it lies, neither copied nor removed (for a test that replaces it). */
  inPlace?: string;
  /** Use these folders (kept after stop) in place of a fresh home. */
  folders?: HostFolders;
  /** Another build of the host (default: the one in the build folder). */
  executable?: string;
}

export interface RunningHost {
  folders: HostFolders;
  executable: string;
  /** Everything the host has written to standard output and standard error so far. */
  output(): string;
  /** Waits until the output contains the text. */
  waitForOutput(text: string, timeoutMs?: number): Promise<void>;
  /** Calls a command through the page's own channel; never throws for a rejected call. */
  call<T = unknown>(command: string, args?: Record<string, unknown>): Promise<CallResult<T>>;
  /** Runs an async function body in the page (`arguments` as in WebDriver) and answers its result. */
  evaluate<T = unknown>(body: string, ...args: unknown[]): Promise<T>;
  /** The page title as WebDriver sees it. */
  title(): Promise<string>;
  url(): Promise<string>;
  /** Asks for a window size the way a user dragging its corner would; answers the size it got. */
  resize(width: number, height: number): Promise<{ width: number; height: number }>;
  /** The window's page as WebKit draws it: PNG bytes of the visible part. */
  screenshot(): Promise<Buffer>;
  stop(): Promise<void>;
}

const identifier = 'com.paxolune.desk';

export function makeFolders(): HostFolders {
  const home = mkdtempSync(join(tmpdir(), 'paxolune-e2e-home-'));
  mkdirSync(join(home, 'tmp'));
  return {
    home,
    appConfig: join(home, '.config', identifier),
    appData: join(home, '.local/share', identifier),
    appCache: join(home, '.cache', identifier),
    documents: join(home, 'Documents'),
  };
}

/** The environment that puts the host's folders inside `folders.home`. */
export function hostEnv(folders: HostFolders, extra: Record<string, string> = {}): NodeJS.ProcessEnv {
  return {
    ...process.env,
    HOME: folders.home,
    XDG_CONFIG_HOME: join(folders.home, '.config'),
    XDG_DATA_HOME: join(folders.home, '.local/share'),
    XDG_CACHE_HOME: join(folders.home, '.cache'),
    // The temporary folder is in the file scope; keep it apart from the rest of the home.
    TMPDIR: join(folders.home, 'tmp'),
    PAXOLUNE_CONSOLE: '1',
    ...extra,
  };
}

export async function freePort(): Promise<number> {
  return new Promise((resolvePort, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      server.close(() => resolvePort(port));
    });
  });
}

function childPids(pid: number): number[] {
  const found = spawnSync('ps', ['-o', 'pid=', '--ppid', String(pid)], { encoding: 'utf8' });
  return found.stdout
    .split('\n')
    .map((line) => Number(line.trim()))
    .filter((n) => n > 0);
}

function descendantPids(pid: number): number[] {
  return childPids(pid).flatMap((child) => [child, ...descendantPids(child)]);
}

async function waitFor(check: () => boolean, timeoutMs: number, what: string): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  while (!check()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const callScript = `
  const done = arguments[arguments.length - 1];
  window.webkit.messageHandlers.paxolune.postMessage({ command: arguments[0], args: arguments[1] })
    .then((value) => done({ ok: true, value }),
          (error) => done({ ok: false, error: error instanceof Error ? error.message : String(error) }));`;

/** Starts the host under WebDriver and waits until its page has loaded. */
export async function startHost(options: HostOptions = {}): Promise<RunningHost> {
  const folders = options.folders ?? makeFolders();
  const built = options.executable ?? hostExecutable;
  let executable = options.inPlace ?? built;
  let copyFolder: string | undefined;
  if (!options.inPlace && options.isolatedCopy !== false) {
    copyFolder = mkdtempSync(join(tmpdir(), 'paxolune-e2e-bin-'));
    executable = join(copyFolder, 'paxolune');
    copyFileSync(built, executable);
  }

  const port = await freePort();
  let output = '';
  const driver: ChildProcess = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    cwd: copyFolder ?? folders.home,
    env: hostEnv(folders, options.env),
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  driver.stdout!.on('data', (d) => (output += d));
  driver.stderr!.on('data', (d) => (output += d));
  const base = `http://127.0.0.1:${port}`;

  async function request<T>(method: string, path: string, body?: unknown): Promise<T> {
    const response = await fetch(`${base}${path}`, {
      method,
      headers: body === undefined ? undefined : { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = (await response.json()) as { value: T & { error?: string; message?: string } };
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${json.value?.error} ${json.value?.message}`);
    return json.value;
  }

  // The driver listens once it has started, which a busy machine may take a while to do; page
  // scripts get as long (the default of 30 s is sized for a quiet machine).
  let session: { sessionId: string } | undefined;
  const driverDeadline = Date.now() + SETTLE_LIMIT_MS;
  while (!session) {
    try {
      session = await request<{ sessionId: string }>('POST', '/session', {
        capabilities: {
          alwaysMatch: {
            'webkitgtk:browserOptions': { binary: executable, args: ['--automation'] },
            timeouts: { script: SETTLE_LIMIT_MS },
          },
        },
      });
    } catch (error) {
      if (!String(error).includes('fetch failed') || Date.now() > driverDeadline) throw error;
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  const id = session!.sessionId;

  // A failed test keeps the window as WebKit draws it and the host's output (the page's console too).
  const evidence: EvidenceSource = {
    name: 'host',
    capture: async () => ({
      log: output,
      png: await request<string>('GET', `/session/${id}/screenshot`).then((shot) => Buffer.from(shot, 'base64')).catch(() => undefined),
    }),
  };
  const stopWatching = watchForFailures(evidence);

  const host: RunningHost = {
    folders,
    executable,
    output: () => output,
    waitForOutput: (text, timeoutMs = SETTLE_LIMIT_MS) => waitFor(() => output.includes(text), timeoutMs, `"${text}" in the host output`),
    call: <T>(command: string, args: Record<string, unknown> = {}) =>
      request<CallResult<T>>('POST', `/session/${id}/execute/async`, { script: callScript, args: [command, args] }),
    evaluate: <T>(body: string, ...args: unknown[]) =>
      request<T>('POST', `/session/${id}/execute/async`, {
        script: `const done = arguments[arguments.length - 1];
          (async function () { ${body} }).apply(null, Array.from(arguments).slice(0, -1))
            .then(done, (e) => done({ thrown: e instanceof Error ? e.message : String(e) }));`,
        args,
      }),
    title: () => request<string>('GET', `/session/${id}/title`),
    url: () => request<string>('GET', `/session/${id}/url`),
    resize: (width, height) => request('POST', `/session/${id}/window/rect`, { width, height }),
    screenshot: async () => Buffer.from(await request<string>('GET', `/session/${id}/screenshot`), 'base64'),
    async stop() {
      await keepEvidenceIfFailed(evidence);
      stopWatching();
      // The host and the web processes it started: they write into the home (shader caches) until they end.
      const children = driver.pid ? descendantPids(driver.pid) : [];
      try {
        await request('DELETE', `/session/${id}`);
      } catch {
        // The session may already be gone with the window.
      }
      driver.kill('SIGTERM');
      for (const pid of children) {
        try {
          process.kill(pid, 'SIGTERM');
        } catch {
          // Already ended with its session.
        }
      }
      // Let the host and its web processes finish writing into the home before it goes.
      const alive = (pid: number) => {
        try {
          process.kill(pid, 0);
          return true;
        } catch {
          return false;
        }
      };
      await waitFor(() => !children.some(alive), 5_000, 'the host to end').catch(() => {
        for (const pid of children.filter(alive)) process.kill(pid, 'SIGKILL');
      });
      const gone = { recursive: true, force: true, maxRetries: 10, retryDelay: 100 };
      // A web process that lingers may still be writing its caches: a temporary folder left
      // behind is no failure of the road under test.
      for (const folder of [options.folders ? undefined : folders.home, copyFolder]) {
        if (!folder) continue;
        try {
          rmSync(folder, gone);
        } catch (error) {
          console.warn(`[host] could not remove ${folder}: ${String(error)}`);
        }
      }
    },
  };
  await host.waitForOutput('[window] page loaded');
  return host;
}

/** Runs an executable to its end without WebDriver; for start-up failures. */
export function runToEnd(executable: string, env: NodeJS.ProcessEnv = process.env, timeoutMs = SETTLE_LIMIT_MS) {
  return spawnSync(executable, [], { env, encoding: 'utf8', timeout: timeoutMs });
}

/** The names and sizes of the top-level X windows, as a window manager would see them. */
export function topLevelWindows(): { name: string; width: number; height: number }[] {
  const tree = spawnSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' }).stdout ?? '';
  const windows: { name: string; width: number; height: number }[] = [];
  for (const match of tree.matchAll(/0x[0-9a-f]+ "([^"]*)": \([^)]*\)\s+(\d+)x(\d+)/g)) {
    windows.push({ name: match[1], width: Number(match[2]), height: Number(match[3]) });
  }
  return windows;
}
