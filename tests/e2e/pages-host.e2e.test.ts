// The history's yes/no question in the real desktop host under Xvfb: the page asks through the
// dialog plugin (a command the grants allow), the native question answers asynchronously, and
// only a yes deletes. The dialogs are answered with xdotool, as a user at the keyboard would.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { ACCESS_TOKEN_ITEM, REFRESH_TOKEN_ITEM } from '../../web/shell/api/tokenStore';
import { answerDialog, pdfPagesWhenWritten, typeKeys, xdotool } from './support/dialogs';
import { hostExecutable, startHost, type RunningHost } from './support/host';
import { historyWrites, servicePosts } from './support/outputs';
import { startStandin, type Standin } from './support/standin';
import { SETTLE_LIMIT_MS } from '../../web/testing/settle';

const canRun = existsSync(hostExecutable) && !!process.env.DISPLAY && spawnSync('xdotool', ['version']).status === 0;
const DELETE_PATH = '/api/v1/paxolune/history/delete';

let standin: Standin;
let host: RunningHost;
let scratch: string;

beforeAll(async () => {
  if (canRun) standin = await startStandin();
});
afterAll(async () => {
  await standin?.stop();
});

beforeEach(async () => {
  if (!canRun) return;
  await standin.control('clear');
  scratch = mkdtempSync(join(tmpdir(), 'paxolune-pages-host-'));
  host = await startHost();
});
afterEach(async () => {
  for (const name of [ACCESS_TOKEN_ITEM, REFRESH_TOKEN_ITEM]) await host?.call('plugin:keychain|delete', { name }).catch(() => undefined);
  await host?.stop();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

async function inPage<T>(body: string, ...args: unknown[]): Promise<T> {
  const result = await host.evaluate<T | { thrown: string }>(body, ...args);
  if (result && typeof result === 'object' && 'thrown' in result) throw new Error(`in the page: ${result.thrown}`);
  return result as T;
}

async function until(check: string, what: string, ...args: unknown[]): Promise<void> {
  await vi.waitFor(
    async () => {
      if (!(await inPage<boolean>(check, ...args))) throw new Error(`waiting for ${what}`);
    },
    { timeout: SETTLE_LIMIT_MS, interval: 100 },
  );
}

async function fill(selector: string, value: string): Promise<void> {
  await inPage(
    `const input = document.querySelector(arguments[0]);
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, arguments[1]);
     input.dispatchEvent(new Event('input', { bubbles: true }));`,
    selector,
    value,
  );
}

async function click(selector: string): Promise<void> {
  await inPage(
    `const target = document.querySelector(arguments[0]);
     if (!target) throw new Error('nothing at ' + arguments[0]);
     target.click();`,
    selector,
  );
}

async function press(label: string, scope = 'body'): Promise<void> {
  await inPage(
    `const button = [...document.querySelector(arguments[1]).querySelectorAll('button')]
       .find((b) => (b.textContent || '').includes(arguments[0]) || b.getAttribute('aria-label') === arguments[0]);
     if (!button) throw new Error('no button ' + arguments[0]);
     button.click();`,
    label,
    scope,
  );
}

async function signIn(): Promise<void> {
  await until(`return !!document.querySelector('input[placeholder="6 位数字"]');`, 'the sign-in page');
  await fill('input[type="email"], input[placeholder="parent@example.com"]', 'pages-host@example.com');
  await press('发送验证码');
  await until(`return document.body.textContent.includes('验证码已发送');`, 'the code to be sent');
  await fill('input[placeholder="6 位数字"]', standin.signInCode);
  await press('登 录 / 注 册');
  await until(`return !!document.querySelector('[data-template-code="arithmetic"]');`, 'the home page');
}

describe.skipIf(!canRun)('history in the desktop host', () => {
  it('deletes an entry only after a yes to the native question', async () => {
    await signIn();
    await click('[data-template-code="arithmetic"]');
    await until(`return !!document.querySelector('[role="dialog"] canvas');`, 'the drawer');
    await press('导出 PDF', '[role="dialog"]');
    const target = join(scratch, 'sheets', '口算.pdf');
    mkdirSync(join(scratch, 'sheets'));
    await answerDialog('^禾萤$', async () => {
      await typeKeys(['ctrl+a'], target);
      await xdotool('key', 'Return');
    });
    expect(await pdfPagesWhenWritten(target)).toBe(5);
    await vi.waitFor(async () => expect(await historyWrites(standin)).toHaveLength(1), { timeout: SETTLE_LIMIT_MS });
    await press('关闭', '[role="dialog"]');

    await click('aside a[href="/history"]');
    await until(`return !!document.querySelector('[data-history-id]');`, 'the history row');

    await click('[data-history-id] [aria-label="删除记录"]');
    await answerDialog('^禾萤$', () => xdotool('key', 'Escape'));
    expect(await inPage<number>(`return document.querySelectorAll('[data-history-id]').length;`)).toBe(1);
    expect(await servicePosts(standin, DELETE_PATH)).toEqual([]);

    await click('[data-history-id] [aria-label="删除记录"]');
    await answerDialog('^禾萤$', () => xdotool('key', 'Return'));
    await until(`return document.body.textContent.includes('还没有历史记录');`, 'the entry to go');
    expect(await servicePosts(standin, DELETE_PATH)).toHaveLength(1);
  });
});
