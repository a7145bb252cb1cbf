// The sheet's native roads in the real desktop host under Xvfb, against the stand-in: the save
// dialog writes the PDF where the user chose, PNG pages go into a chosen folder, and printing
// goes through the GTK print dialog to the cups-pdf queue (or is cancelled without a trace).
// The native dialogs are answered with xdotool, as a user at the keyboard would.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it, vi } from 'vitest';
import { localDateString } from '../../web/workspace/sheetParams';
import { hostExecutable, startHost } from './support/host';
import { hostPageSession } from './support/hostPage';
import { historyWrites, pdfPages, pngSize } from './support/outputs';
import { recordToastsScript } from './support/toasts';
import { answerDialog, answerSaveDialog, pdfPagesWhenWritten, pressInDialog, typeKeys, xdotool } from './support/dialogs';
import { SETTLE_LIMIT_MS } from '../../web/testing/settle';
import { PREFERRED_PRINTER_KEY } from '../../web/workspace/settings';

const CHILD = '小明';
const canRun = existsSync(hostExecutable) && !!process.env.DISPLAY && spawnSync('xdotool', ['version']).status === 0;

const session = hostPageSession({ canRun, scratchPrefix: 'paxolune-workspace-host-', afterStart: (host) => host.evaluate(recordToastsScript) });
const { inPage, until, fill, press } = session;
const signIn = () => session.signIn('host@example.com');






const pageText = () => inPage<string>('return document.body.textContent || "";');


async function addChild(name: string): Promise<void> {
  await until(`return document.body.textContent.includes('先给孩子建个档');`, 'the child card');
  await press('先给孩子建个档');
  await fill('input[placeholder="例如：小米粒"]', name);
  await press('添加', '[role="dialog"]');
  await until(`return document.body.textContent.includes('专属标识');`, 'the child to be saved');
}

async function openArithmetic(): Promise<void> {
  await inPage(`document.querySelector('[data-template-code="arithmetic"]').click();`);
  await until(
    `const canvas = document.querySelector('[role="dialog"] canvas');
     return !!canvas && canvas.width > 0 && !document.body.textContent.includes('刷新中…');`,
    'the first preview',
  );
}






function cupsPdfFolder(): string {
  const conf = readFileSync('/etc/cups/cups-pdf.conf', 'utf8');
  const out = /^Out\s+(.+)$/m.exec(conf)?.[1]?.trim() ?? '/var/spool/cups-pdf/${USER}';
  return out.replace('${HOME}', '/root').replace('${USER}', 'root');
}

function pdfsIn(folder: string): string[] {
  return existsSync(folder) ? readdirSync(folder).filter((name) => name.endsWith('.pdf')) : [];
}

describe.skipIf(!canRun)('the sheet in the desktop host', () => {
  it('saves the PDF through the save dialog where the user chose, with the stamp, and records it', async () => {
    await signIn();
    await addChild(CHILD);
    await openArithmetic();
    await press('导出 PDF', '[role="dialog"]');
    const target = join(session.scratch, 'sheets', '口算.pdf');
    await answerSaveDialog(target);
    expect(await pdfPagesWhenWritten(target)).toBe(5);
    const text = execFileSync('pdftotext', ['-f', '1', '-l', '1', target, '-'], { encoding: 'utf8' });
    expect(text).toContain(CHILD);
    expect(text).toContain(localDateString());
    await vi.waitFor(async () => expect(await historyWrites(session.standin)).toHaveLength(1), { timeout: SETTLE_LIMIT_MS });
    expect(await inPage<string | null>(`return localStorage.getItem('paxolune_last_save_dir');`)).toBe(join(session.scratch, 'sheets'));
  });

  it('writes the PNG pages at three times the page size into the chosen folder', async () => {
    await signIn();
    await openArithmetic();
    await press('切换导出格式', '[role="dialog"]');
    await press('导出图片', '[role="menu"]');
    const folder = join(session.scratch, 'pictures');
    mkdirSync(folder);
    await answerDialog('选择保存位置（共 5 张）', async () => {
      await typeKeys(['ctrl+l'], `${folder}/`);
      await xdotool('key', 'Return');
    });
    await vi.waitFor(() => expect(readdirSync(folder).filter((n) => n.endsWith('.png'))).toHaveLength(5), {
      timeout: SETTLE_LIMIT_MS,
    });
    const names = readdirSync(folder).sort();
    expect(names[0]).toMatch(/^arithmetic-\d+-1\.png$/);
    for (const name of names) {
      const [width, height] = pngSize(join(folder, name));
      expect(Math.abs(width - 1786)).toBeLessThanOrEqual(1);
      expect(height).toBe(2526);
    }
    await until(`return (window.__toasts || []).includes('已保存 5 张图片到所选目录');`, 'the saved message');
  });

  it('prints through the GTK print dialog to the cups-pdf queue, and a cancel leaves no trace', async () => {
    const output = cupsPdfFolder();
    const before = new Set(pdfsIn(output));
    await signIn();
    await openArithmetic();

    await press('立即打印', '[role="dialog"]');
    await pressInDialog('^(Print|打印)$', 'Escape');
    await vi.waitFor(() => expect(session.host.output()).toContain('[print_pdf_native_dialog] state=cancelled'), { timeout: SETTLE_LIMIT_MS });
    await until(`return document.body.textContent.includes('立即打印');`, 'the print button to come back');
    expect(await historyWrites(session.standin)).toEqual([]);
    const copies = readdirSync(join(session.host.folders.appCache, 'prints'));
    expect(copies).toHaveLength(1);
    expect(copies[0]).toMatch(/^paxolune-arithmetic-\d+\.pdf$/);

    // A printer chosen earlier that is gone now: the dialog starts on the system's default queue.
    await inPage(`localStorage.setItem(${JSON.stringify(PREFERRED_PRINTER_KEY)}, 'Printer-Gone-Away'); return true;`);
    await press('立即打印', '[role="dialog"]');
    await pressInDialog('^(Print|打印)$', 'Return');
    await vi.waitFor(() => expect(session.host.output()).toContain('[print_pdf_native_dialog] state=printed'), { timeout: SETTLE_LIMIT_MS });
    expect(session.host.output()).toMatch(/\[print_pdf_native_dialog\] path=\S+ printer=Printer-Gone-Away/);
    await until(`return (window.__toasts || []).includes('已发送到打印机');`, 'the sent message');
    await vi.waitFor(async () => expect(await historyWrites(session.standin)).toHaveLength(1), { timeout: SETTLE_LIMIT_MS });
    // Other print jobs may land in the same folder meanwhile; ours is the new five-page one.
    let printed = '';
    await vi.waitFor(
      () => {
        printed =
          pdfsIn(output)
            .filter((name) => !before.has(name))
            .find((name) => {
              try {
                return pdfPages(join(output, name)) === 5;
              } catch {
                return false; // still being written
              }
            }) ?? '';
        expect(printed).not.toBe('');
      },
      { timeout: SETTLE_LIMIT_MS, interval: 250 },
    );
    rmSync(join(output, printed), { force: true });
  });

  it('opens the drawer again with its parameters when the web process ends under it', async () => {
    await signIn();
    await openArithmetic();
    await inPage(
      `const slider = document.querySelector('[role="dialog"] input[type="range"][aria-label="页数"]');
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(slider, '3');
       slider.dispatchEvent(new Event('input', { bubbles: true }));`,
    );
    await until(`return document.body.textContent.includes('第 1 / 3 页');`, 'three pages');
    // The web content's process goes down (and the automation session with it): the host loads the
    // page again, and what the page says shows in the host's output.
    execFileSync('pkill', ['-KILL', '-f', 'WebKitWebProcess']);
    await session.host.waitForOutput('[drawer] restored code=arithmetic', SETTLE_LIMIT_MS);
    const lines = () => session.host.output().split('\n');
    const at = lines().findIndex((line) => line.includes('[drawer] restored code=arithmetic'));
    expect(lines()[at]).toContain('"pages":3');
    // The restored drawer makes its preview with those parameters.
    await vi.waitFor(
      () => expect(lines().slice(at).some((line) => line.includes('[arith] generate_pdf') && line.includes('"pages":3'))).toBe(true),
      { timeout: SETTLE_LIMIT_MS, interval: 250 },
    );
    // A host with a live page again, for the sign-out the next test needs.
    await session.stopHost();
    await session.startHost();
  });

  it('shows the load failure when the service is gone and keeps working; signing out leaves nothing behind', async () => {
    await signIn();
    // Quit, lose the service, start again: the session comes back from the credential store.
    await session.stopHost();
    await session.stopStandin();
    await session.startHost();
    await until(
      `return document.body.textContent.includes('加载内容失败，请检查网络或后端服务');`,
      'the load failure on the home page',
    );
    expect(await pageText()).toContain('一份藏在打印机里的礼物');
    await inPage(`document.querySelector('aside a[href="/category/puzzle"]').click();`);
    await until(`return document.querySelector('[role="alert"]')?.textContent === '加载失败';`, 'the category page');
    expect(await pageText()).toContain('益智游戏');

    // Signing out needs no service, and later tests start signed out.
    await session.startStandin();
    await inPage(`document.querySelector('header [aria-haspopup="menu"]').click();`);
    await press('退出登录', 'header');
    await until(`return !!document.querySelector('input[placeholder="6 位数字"]');`, 'the sign-in page');
  });
});
