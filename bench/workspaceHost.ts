// The sheet road in the real desktop host (WebKitGTK under Xvfb) against the stand-in: click on a
// template to its first preview, PDF save through the save dialog (click to dialog shown, and the
// user's confirmation to the file written), and print (click to print copy written and the print
// dialog shown). The native dialogs are answered with xdotool.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startHost, type RunningHost } from '../tests/e2e/support/host';
import { startStandin } from '../tests/e2e/support/standin';
import { median } from './median';

const RUNS = 5;
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

async function inPage<T>(host: RunningHost, body: string, ...args: unknown[]): Promise<T> {
  const result = await host.evaluate<T | { thrown: string }>(body, ...args);
  if (result && typeof result === 'object' && 'thrown' in result) throw new Error(`in the page: ${result.thrown}`);
  return result as T;
}

async function until(what: string, check: () => boolean | Promise<boolean>, timeoutMs = 30_000, pollMs = 10) {
  const deadline = Date.now() + timeoutMs;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(pollMs);
  }
}

function windowId(title: string): string {
  const found = spawnSync('xdotool', ['search', '--onlyvisible', '--name', title], { encoding: 'utf8' });
  return found.stdout.trim().split('\n').filter(Boolean).at(-1) ?? '';
}

async function fill(host: RunningHost, selector: string, value: string) {
  await inPage(
    host,
    `const input = document.querySelector(arguments[0]);
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, arguments[1]);
     input.dispatchEvent(new Event('input', { bubbles: true }));`,
    selector,
    value,
  );
}

async function press(host: RunningHost, label: string, scope = 'body') {
  await inPage(
    host,
    `const button = [...document.querySelector(arguments[1]).querySelectorAll('button')]
       .find((b) => (b.textContent || '').includes(arguments[0]) || b.getAttribute('aria-label') === arguments[0]);
     if (!button) throw new Error('no button ' + arguments[0]);
     button.click();`,
    label,
    scope,
  );
}

const has = (host: RunningHost, script: string) => () => inPage<boolean>(host, script);

async function main() {
  const standin = await startStandin();
  const host = await startHost();
  const scratch = mkdtempSync(join(tmpdir(), 'paxolune-bench-'));
  try {
    await until('the sign-in page', has(host, `return !!document.querySelector('input[placeholder="6 位数字"]');`), 20_000, 100);
    await fill(host, 'input[placeholder="parent@example.com"]', 'bench@example.com');
    await press(host, '发送验证码');
    await until('the code', has(host, `return document.body.textContent.includes('验证码已发送');`), 10_000, 50);
    await fill(host, 'input[placeholder="6 位数字"]', standin.signInCode);
    await press(host, '登 录 / 注 册');
    await until('the home page', has(host, `return !!document.querySelector('[data-template-code="arithmetic"]');`), 20_000, 50);

    const toPreview: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      toPreview.push(
        await inPage<number>(
          host,
          `return await new Promise((done) => {
             const started = performance.now();
             document.querySelector('[data-template-code="arithmetic"]').click();
             const check = () => {
               const canvas = document.querySelector('[role="dialog"] canvas');
               if (canvas && canvas.width > 0 && !document.body.textContent.includes('刷新中…')) done(performance.now() - started);
               else requestAnimationFrame(check);
             };
             requestAnimationFrame(check);
           });`,
        ),
      );
      await press(host, '关闭', '[role="dialog"]');
      await sleep(200);
    }

    await inPage(host, `document.querySelector('[data-template-code="arithmetic"]').click();`);
    await sleep(1000);
    const toSaveDialog: number[] = [];
    const toFileWritten: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      const target = join(scratch, `sheet-${run}.pdf`);
      const clicked = Date.now();
      await press(host, '导出 PDF', '[role="dialog"]');
      let dialog = '';
      await until('the save dialog', () => !!(dialog = windowId('^禾萤$')), 20_000, 10);
      toSaveDialog.push(Date.now() - clicked);
      await sleep(500);
      execFileSync('xdotool', ['windowfocus', '--sync', dialog]);
      execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+a']);
      execFileSync('xdotool', ['type', '--delay', '10', target]);
      await sleep(500);
      const confirmed = Date.now();
      execFileSync('xdotool', ['key', 'Return']);
      await until('the saved file', () => existsSync(target) && statSync(target).size > 0, 20_000, 5);
      toFileWritten.push(Date.now() - confirmed);
      await until('the drawer to be idle', has(host, `return !document.body.textContent.includes('处理中…');`), 10_000, 20);
    }

    const toPrintCopy: number[] = [];
    const toPrintDialog: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      const seen = host.output().split('[print_pdf_native_dialog] path=').length;
      const clicked = Date.now();
      await press(host, '立即打印', '[role="dialog"]');
      await until('the print copy', () => host.output().split('[print_pdf_native_dialog] path=').length > seen, 20_000, 5);
      toPrintCopy.push(Date.now() - clicked);
      let dialog = '';
      await until('the print dialog', () => !!(dialog = windowId('^(Print|打印)$')), 20_000, 10);
      toPrintDialog.push(Date.now() - clicked);
      await sleep(300);
      execFileSync('xdotool', ['windowfocus', '--sync', dialog]);
      execFileSync('xdotool', ['key', 'Escape']);
      await until('the cancel', () => host.output().split('state=cancelled').length > run + 1, 20_000, 20);
    }

    console.log(`host: click on 口算练习 to first preview drawn (WebKitGTK): median ${median(toPreview).toFixed(0)} ms over ${RUNS} (includes the 350 ms calm)`);
    console.log(`host: PDF save of the default arithmetic sheet: click to save dialog shown median ${median(toSaveDialog).toFixed(0)} ms; confirmation to file written median ${median(toFileWritten).toFixed(0)} ms (over ${RUNS})`);
    console.log(`host: print: click to print copy written median ${median(toPrintCopy).toFixed(0)} ms; click to print dialog shown median ${median(toPrintDialog).toFixed(0)} ms (over ${RUNS})`);
  } finally {
    await host.stop();
    await standin.stop();
    rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
