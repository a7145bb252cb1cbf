// The history's yes/no question in the real desktop host under Xvfb: the page asks through the
// dialog plugin (a command the grants allow), the native question answers asynchronously, and
// only a yes deletes. The dialogs are answered with xdotool, as a user at the keyboard would.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it, vi } from 'vitest';
import { answerDialog, answerSaveDialog, pdfPagesWhenWritten, xdotool } from './support/dialogs';
import { hostExecutable } from './support/host';
import { historyWrites, servicePosts } from './support/outputs';
import { hostPageSession } from './support/hostPage';
import { SETTLE_LIMIT_MS } from '../../web/testing/settle';

const canRun = existsSync(hostExecutable) && !!process.env.DISPLAY && spawnSync('xdotool', ['version']).status === 0;
const DELETE_PATH = '/api/v1/paxolune/history/delete';

const session = hostPageSession({ canRun, scratchPrefix: 'paxolune-pages-host-' });
const { inPage, until, fill, press, click } = session;
const signIn = () => session.signIn('pages-host@example.com');








describe.skipIf(!canRun)('history in the desktop host', () => {
  it('deletes an entry only after a yes to the native question', async () => {
    await signIn();
    await click('[data-template-code="arithmetic"]');
    await until(`return !!document.querySelector('[role="dialog"] canvas');`, 'the drawer');
    await press('导出 PDF', '[role="dialog"]');
    const target = join(session.scratch, 'sheets', '口算.pdf');
    await answerSaveDialog(target);
    expect(await pdfPagesWhenWritten(target)).toBe(5);
    await vi.waitFor(async () => expect(await historyWrites(session.standin)).toHaveLength(1), { timeout: SETTLE_LIMIT_MS });
    await press('关闭', '[role="dialog"]');

    await click('aside a[href="/history"]');
    await until(`return !!document.querySelector('[data-history-id]');`, 'the history row');

    await click('[data-history-id] [aria-label="删除记录"]');
    await answerDialog('^禾萤$', () => xdotool('key', 'Escape'));
    expect(await inPage<number>(`return document.querySelectorAll('[data-history-id]').length;`)).toBe(1);
    expect(await servicePosts(session.standin, DELETE_PATH)).toEqual([]);

    await click('[data-history-id] [aria-label="删除记录"]');
    await answerDialog('^禾萤$', () => xdotool('key', 'Return'));
    await until(`return document.body.textContent.includes('还没有历史记录');`, 'the entry to go');
    expect(await servicePosts(session.standin, DELETE_PATH)).toHaveLength(1);
  });
});
