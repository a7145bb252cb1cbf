// Native dialogs answered from outside, as a user at the keyboard would, and files the host or
// the print queue writes, read once they are whole. Nothing here waits for a fixed time: a key
// that reaches a dialog before it is ready for it is lost, so the answer is given again while
// the dialog stays open, and a busy machine only makes a road slower.
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, statSync } from 'node:fs';
import { dirname } from 'node:path';
import { promisify } from 'node:util';
import { expect, vi } from 'vitest';
import { SETTLE_LIMIT_MS } from '../../../web/testing/settle';
import { pdfPages } from './outputs';

const run = promisify(execFile);

/** How long an answered dialog may take to close before the answer is given again. */
const ANSWER_AGAIN_AFTER_MS = 5_000;

export async function xdotool(...args: string[]): Promise<string> {
  return (await run('xdotool', args, { encoding: 'utf8' })).stdout.trim();
}

/** The visible top-level windows whose title matches (an extended regular expression). */
export async function visibleWindows(title: string): Promise<string[]> {
  try {
    return (await xdotool('search', '--onlyvisible', '--name', title)).split('\n').filter(Boolean);
  } catch {
    return []; // xdotool answers 1 when nothing matches
  }
}

/** Waits for a visible window whose title matches and gives it the keyboard. */
export async function focusWindow(title: string): Promise<string> {
  let id = '';
  await vi.waitFor(
    async () => {
      id = (await visibleWindows(title)).at(-1) ?? '';
      if (!id) throw new Error(`no window "${title}"`);
      // The window found can be gone by the time it is focused (seen on a loaded machine as
      // BadWindow from xdotool): then search again.
      await xdotool('windowfocus', '--sync', id);
    },
    { timeout: SETTLE_LIMIT_MS, interval: 200 },
  );
  await vi.waitFor(async () => expect(await xdotool('getwindowfocus')).toBe(id), { timeout: SETTLE_LIMIT_MS, interval: 100 });
  return id;
}

/** Answers the dialog (keys sent to it) and waits until it has closed. */
export async function answerDialog(title: string, answer: () => Promise<unknown> | void): Promise<void> {
  const id = await focusWindow(title);
  const started = Date.now();
  for (;;) {
    await answer();
    const answeredAt = Date.now();
    while (Date.now() - answeredAt < ANSWER_AGAIN_AFTER_MS) {
      if (!(await visibleWindows(title)).includes(id)) return;
      await new Promise((r) => setTimeout(r, 100));
    }
    if (Date.now() - started > SETTLE_LIMIT_MS) throw new Error(`the dialog "${title}" did not close`);
    await xdotool('windowfocus', '--sync', id).catch(() => undefined);
  }
}

/** Presses one key in the dialog until it closes. */
export function pressInDialog(title: string, key: string): Promise<void> {
  return answerDialog(title, () => xdotool('key', key));
}

/** Presses the keys, then types the text, into the focused window. */
export async function typeKeys(keys: string[], text?: string): Promise<void> {
  for (const key of keys) await xdotool('key', '--clearmodifiers', key);
  if (text !== undefined) await xdotool('type', '--delay', '20', text);
}

/** The page count of a PDF once it has been written whole (a file being written does not parse). */
export async function pdfPagesWhenWritten(path: string): Promise<number> {
  let pages = 0;
  await vi.waitFor(
    () => {
      expect(existsSync(path) && statSync(path).size > 0).toBe(true);
      pages = pdfPages(path);
    },
    { timeout: SETTLE_LIMIT_MS, interval: 200 },
  );
  return pages;
}

/** Answers the host's save dialog with a path typed in full (its folder made first), then Return. */
export async function answerSaveDialog(target: string): Promise<void> {
  mkdirSync(dirname(target), { recursive: true });
  await answerDialog('^禾萤$', async () => {
    await typeKeys(['ctrl+a'], target);
    await xdotool('key', 'Return');
  });
}
