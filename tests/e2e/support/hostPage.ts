// Driving the page inside the real desktop host: scripts run in the page through the host's
// automation, waits poll the page until it shows what a test needs, and one call sets up a
// test file's stand-in service and a fresh host per test, with the sign-in a parent goes through.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, beforeEach, vi } from 'vitest';
import { ACCESS_TOKEN_ITEM, REFRESH_TOKEN_ITEM } from '../../../web/shell/api/tokenStore';
import { SETTLE_LIMIT_MS } from '../../../web/testing/settle';
import { startHost, type RunningHost } from './host';
import { pageScripts } from './pageScripts';
import { startStandin as launchStandin, type Standin } from './standin';

/**
 * Calls into the page of whatever host `current` gives, with the waits of a test: the page
 * scripts themselves (no test runner needed) and polls bounded only against a hang.
 */
export function pageCalls(current: () => RunningHost | undefined, helpers = '') {
  const scripts = pageScripts(current, helpers);

  /** Polls until the script returns true; the bound only catches a hang. */
  async function until(check: string, what: string, ...args: unknown[]): Promise<void> {
    await vi.waitFor(
      async () => {
        if (!(await scripts.inPage<boolean>(check, ...args))) throw new Error(`waiting for ${what}`);
      },
      { timeout: SETTLE_LIMIT_MS, interval: 100 },
    );
  }

  /** Polls until the expression holds in the page. */
  function pageShows(expression: string): Promise<void> {
    return until(`return Boolean(${expression});`, `the page to show ${expression}`);
  }

  return { ...scripts, until, pageShows };
}

export interface HostPageSession extends ReturnType<typeof pageCalls> {
  readonly standin: Standin;
  readonly host: RunningHost;
  /** A folder of this test's own, removed after it. */
  readonly scratch: string;
  /** Signs in as a parent does, with `email` and the code the stand-in sent; ends on the home page. */
  signIn(email: string): Promise<void>;
  /** Quits the host, and starts a new one: a parent closing and reopening the app. */
  stopHost(): Promise<void>;
  startHost(): Promise<void>;
  /** Stops the stand-in service (a service gone away) or starts a new one. */
  stopStandin(): Promise<void>;
  startStandin(): Promise<void>;
}

/**
 * For a test file: one stand-in service for the file, and for every test a fresh host, a scratch
 * folder and, afterwards, no session left in the credential store. Nothing starts unless `canRun`.
 */
export function hostPageSession(options: { canRun: boolean; scratchPrefix: string; afterStart?: (host: RunningHost) => Promise<unknown> }): HostPageSession {
  let standin: Standin | undefined;
  let host: RunningHost | undefined;
  let scratch = '';
  beforeAll(async () => {
    if (options.canRun) standin = await launchStandin();
  });
  afterAll(async () => {
    await standin?.stop();
  });
  beforeEach(async () => {
    if (!options.canRun) return;
    await standin!.control('clear');
    scratch = mkdtempSync(join(tmpdir(), options.scratchPrefix));
    host = await startHost();
    await options.afterStart?.(host);
  });
  afterEach(async () => {
    // The credential store outlives the host: leave no session behind for the next test or file.
    for (const name of [ACCESS_TOKEN_ITEM, REFRESH_TOKEN_ITEM]) await host?.call('plugin:keychain|delete', { name }).catch(() => undefined);
    await host?.stop();
    host = undefined;
    if (scratch) rmSync(scratch, { recursive: true, force: true });
    scratch = '';
  });

  const calls = pageCalls(() => host);
  return {
    ...calls,
    get standin() {
      if (!standin) throw new Error('no stand-in is running');
      return standin;
    },
    get host() {
      if (!host) throw new Error('no host is running');
      return host;
    },
    get scratch() {
      return scratch;
    },
    async stopHost() {
      await host?.stop();
      host = undefined;
    },
    async startHost() {
      host = await startHost();
      await options.afterStart?.(host);
    },
    async stopStandin() {
      await standin?.stop();
    },
    async startStandin() {
      standin = await launchStandin();
    },
    async signIn(email: string) {
      await calls.until(`return !!document.querySelector('input[placeholder="6 位数字"]');`, 'the sign-in page');
      await calls.fill('input[type="email"], input[placeholder="parent@example.com"]', email);
      await calls.press('发送验证码');
      await calls.until(`return document.body.textContent.includes('验证码已发送');`, 'the code to be sent');
      await calls.fill('input[placeholder="6 位数字"]', standin!.signInCode);
      await calls.press('登 录 / 注 册');
      await calls.until(`return !!document.querySelector('[data-template-code="arithmetic"]');`, 'the home page');
    },
  };
}
