// The sheet road in the real desktop host (WebKitGTK under Xvfb) against the stand-in: click on a
// template to its first preview with the font warm, a parameter change and a page turn to the
// preview drawn, PNG export of a 5-page sheet (click to folder dialog, answer to files written), PDF save through the save dialog (click to dialog shown, and the
// user's confirmation to the file written), and print (click to print copy written and the print
// dialog shown). The native dialogs are answered with xdotool.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { availableParallelism, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { startHost, type RunningHost } from '../tests/e2e/support/host';
import { pageScripts } from '../tests/e2e/support/pageScripts';
import { startStandin } from '../tests/e2e/support/standin';
import { median } from './median';

const RUNS = 5;
// With BENCH_BUSY_CORES set the host runs on two cores kept busy (bench/workspace-host pins it):
// only the preview's figures are taken there, marked so they are not read as the quiet ones.
const busyCores = !!process.env.BENCH_BUSY_CORES;
const where = busyCores ? 'host on two busy cores' : 'host';
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const page = (host: RunningHost) => pageScripts(() => host);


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



const has = (host: RunningHost, script: string) => () => page(host).inPage<boolean>(script);

// The preview waits this long after the last change before it makes a sheet (PdfPreview).
const CALM_MS = 350;
// How long the pointer rests on a template card before the click.
const POINTING_MS = 300;
// How long the bench looks at a page before turning it.
const READING_MS = 600;

/** A figure beside its goal; `MISSED` marks one over it. */
function figure(text: string, value: number, goal: number, goalText: string): string {
  return `${text}  (goal: ${goalText})${value <= goal ? '' : '  MISSED'}`;
}

/**
 * In the page: a promise of the milliseconds from now until `ready()` holds and the frame after
 * that has painted. The page is watched for changes rather than polled once a frame, so the
 * figure carries no polling delay; the wait for the frame is the time until a parent sees it.
 */
const UNTIL_PAINTED = `const untilPainted = (ready, start) => new Promise((done, fail) => {
       const started = performance.now();
       const give = setTimeout(() => fail(new Error('the preview did not draw within 60 s')), 60_000);
       const observer = new MutationObserver(() => {
         if (!ready()) return;
         observer.disconnect();
         clearTimeout(give);
         requestAnimationFrame(() => setTimeout(() => done(performance.now() - started), 0));
       });
       observer.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
       start();
     });`;

/**
 * Runs the action in the page and answers the milliseconds until the preview has drawn what the
 * check asks for (the box's drawing count and page, the badge gone) and the frame after it painted.
 */
async function untilDrawn(host: RunningHost, action: string, check: string, ...args: unknown[]): Promise<number> {
  return page(host).inPage<number>(`const box = () => document.querySelector('[role="dialog"] [data-testid="pdf-preview"]');
     const draws = () => Number(box()?.dataset.draws ?? 0);
     const drawnPage = () => Number(box()?.dataset.drawnPage ?? 0);
     const badge = () => document.body.textContent.includes('刷新中…');
     const setRange = (label, value) => {
       const input = document.querySelector('[role="dialog"] input[aria-label="' + label + '"]');
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, String(value));
       input.dispatchEvent(new Event('input', { bubbles: true }));
       input.dispatchEvent(new Event('change', { bubbles: true }));
     };
     const before = draws();
     ${UNTIL_PAINTED}
     return await untilPainted(() => ${check}, () => { ${action}; });`,
    ...args,
  );
}

/** A PNG file whose last chunk has been written. */
function pngComplete(path: string): boolean {
  try {
    const bytes = readFileSync(path);
    return bytes.length > 12 && bytes.subarray(bytes.length - 8, bytes.length - 4).toString('latin1') === 'IEND';
  } catch {
    return false;
  }
}

/**
 * With PAXOLUNE_BENCH_BUILD naming a build folder configured for another service address, the
 * figures are taken with that build's host against a stand-in on its port, beside whatever holds
 * the default port.
 */
function benchTarget(): { port?: number; executable?: string } {
  const folder = process.env.PAXOLUNE_BENCH_BUILD;
  if (!folder) return {};
  const cache = readFileSync(join(folder, 'CMakeCache.txt'), 'utf8');
  const port = Number(/^PAXOLUNE_SERVICE_BASE:STRING=http:\/\/127\.0\.0\.1:(\d+)$/m.exec(cache)?.[1]);
  if (!port) throw new Error(`no loopback service address in ${folder}/CMakeCache.txt`);
  return { port, executable: join(folder, 'src/paxolune') };
}

async function main() {
  const target = benchTarget();
  const standin = await startStandin({ port: target.port });
  const host = await startHost({ executable: target.executable });
  const scratch = mkdtempSync(join(tmpdir(), 'paxolune-bench-'));
  try {
    await until('the sign-in page', has(host, `return !!document.querySelector('input[placeholder="6 位数字"]');`), 20_000, 100);
    await page(host).fill('input[placeholder="parent@example.com"]', 'bench@example.com');
    await page(host).press('发送验证码');
    await until('the code', has(host, `return document.body.textContent.includes('验证码已发送');`), 10_000, 50);
    await page(host).fill('input[placeholder="6 位数字"]', standin.signInCode);
    await page(host).press('登 录 / 注 册');
    await until('the home page', has(host, `return !!document.querySelector('[data-template-code="arithmetic"]');`), 20_000, 50);

    // The home page fetches and parses the font in idle time (within a few seconds however busy
    // the page); the figure is for a drawer opened after that. The later runs are warm in any case.
    await sleep(8000);

    // A parent's pointer rests on the card a moment before the click, and the card starts the
    // sheet then; a click from the keyboard or a touch has no such moment, so both are measured.
    const toPreview: number[] = [];
    const toPreviewUnpointed: number[] = [];
    for (let run = 0; run < RUNS * 2; run++) {
      const pointed = run % 2 === 0;
      if (pointed) {
        await page(host).inPage(`const card = document.querySelector('[data-template-code="arithmetic"]');
           card.dispatchEvent(new PointerEvent('pointerout', { bubbles: true }));
           card.dispatchEvent(new PointerEvent('pointerover', { bubbles: true }));`);
        await sleep(POINTING_MS);
      }
      (pointed ? toPreview : toPreviewUnpointed).push(
        await page(host).inPage<number>(`${UNTIL_PAINTED}
           return await untilPainted(
             () => {
               const canvas = document.querySelector('[role="dialog"] canvas');
               return !!canvas && canvas.width > 0 && !document.body.textContent.includes('刷新中…');
             },
             () => document.querySelector('[data-template-code="arithmetic"]').click(),
           );`,
        ),
      );
      await page(host).press('关闭', '[role="dialog"]');
      await sleep(200);
    }

    await page(host).inPage(`document.querySelector('[data-template-code="arithmetic"]').click();`);
    await until('the first preview', has(host, `return Number(document.querySelector('[role="dialog"] [data-testid="pdf-preview"]')?.dataset.draws ?? 0) > 0 && !document.body.textContent.includes('刷新中…');`), 60_000, 20);

    // A parameter change (questions per page, one up and back down) to the new sheet drawn.
    const toChange: number[] = [];
    // The preview's own split of each change: generate, open in the renderer, draw page 1.
    const changeStages: number[][] = [];
    const perPage = await page(host).inPage<{ value: number; max: number }>(`const input = document.querySelector('[role="dialog"] input[aria-label="每页题数"]');
       return { value: Number(input.value), max: Number(input.max) };`,
    );
    const other = perPage.value < perPage.max ? perPage.value + 1 : perPage.value - 1;
    for (let run = 0; run < RUNS * 2; run++) {
      const value = run % 2 === 0 ? other : perPage.value;
      toChange.push(await untilDrawn(host, `setRange('每页题数', ${value})`, 'draws() > before && !badge()'));
      const times = await page(host).inPage<string>(`return document.querySelector('[role="dialog"] [data-testid="pdf-preview"]').dataset.sheetTimes ?? '';`);
      changeStages.push(times.split(' ').map(Number));
    }

    // Page turns of a 20-page sheet at a reader's pace: a parent looks at a page for a moment
    // before turning it, and the preview draws the pages beside the one shown in that moment.
    await untilDrawn(host, `setRange('页数', 20)`, 'draws() > before && !badge()');
    const toFlip: number[] = [];
    for (let page = 2; page <= RUNS * 2 + 1; page++) {
      await sleep(READING_MS);
      toFlip.push(
        await untilDrawn(
          host,
          `document.querySelector('[role="dialog"] button[aria-label="下一页"]').click()`,
          `drawnPage() === ${page} && draws() > before`,
        ),
      );
    }

    // Every figure here is wall time on a shared machine: say how busy it was.
    console.log(`${where}: machine load average ${loadavg()[0].toFixed(1)} over ${availableParallelism()} cores while measuring`);
    const first = median(toPreview);
    const change = median(toChange);
    const flip = median(toFlip);
    const stage = (index: number) => median(changeStages.map((times) => times[index] ?? 0)).toFixed(0);
    const unpointed = median(toPreviewUnpointed);
    console.log(figure(`${where}: click on 口算练习 to first preview drawn, font warm, pointer on the card ${POINTING_MS} ms before: median ${first.toFixed(0)} ms over ${RUNS} = calm ${CALM_MS} + ${(first - CALM_MS).toFixed(0)} ms`, first - CALM_MS, 300, `calm + at most 300 ms`));
    console.log(`${where}: the same click without pointing first (keyboard, touch): median ${unpointed.toFixed(0)} ms = calm ${CALM_MS} + ${(unpointed - CALM_MS).toFixed(0)} ms`);
    console.log(figure(`${where}: parameter change to preview drawn: median ${change.toFixed(0)} ms over ${toChange.length} = calm ${CALM_MS} + ${(change - CALM_MS).toFixed(0)} ms`, change - CALM_MS, 200, 'calm + at most 200 ms'));
    console.log(`${where}: a parameter change in the preview: generate ${stage(0)} ms, open in the renderer ${stage(1)} ms, draw page 1 ${stage(2)} ms (medians)`);
    console.log(figure(`${where}: page flip of a 20-page sheet to the page drawn, ${READING_MS} ms on each page: median ${flip.toFixed(0)} ms over ${toFlip.length}`, flip, 50, 'at most 50 ms'));
    if (busyCores) return;
    await untilDrawn(host, `setRange('页数', 5)`, 'draws() > before && !badge()');
    const toSaveDialog: number[] = [];
    const toFileWritten: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      const target = join(scratch, `sheet-${run}.pdf`);
      const clicked = Date.now();
      await page(host).press('导出 PDF', '[role="dialog"]');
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
      await page(host).press('立即打印', '[role="dialog"]');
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

    // PNG export of a 5-page sheet (last: the drawer then keeps the picture format): click to the folder dialog shown, and the user's answer to
    // the five files written. The time the user spends in the dialog is left out.
    const toFolderDialog: number[] = [];
    const toPngsWritten: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      const folder = join(scratch, `pictures-${run}`);
      mkdirSync(folder);
      await page(host).press('切换导出格式', '[role="dialog"]');
      await until('the format menu', has(host, `return !!document.querySelector('[role="menu"]');`), 10_000, 10);
      const clicked = Date.now();
      await page(host).press('导出图片', '[role="menu"]');
      let dialog = '';
      await until('the folder dialog', () => !!(dialog = windowId('^选择保存位置')), 30_000, 10);
      toFolderDialog.push(Date.now() - clicked);
      await sleep(500);
      execFileSync('xdotool', ['windowfocus', '--sync', dialog]);
      execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+l']);
      execFileSync('xdotool', ['type', '--delay', '10', `${folder}/`]);
      await sleep(500);
      const confirmed = Date.now();
      execFileSync('xdotool', ['key', 'Return']);
      const written = () => {
        const pngs = readdirSync(folder).filter((name) => name.endsWith('.png'));
        return pngs.length === 5 && pngs.every((name) => pngComplete(join(folder, name)));
      };
      await until('the five PNG files', written, 60_000, 5);
      toPngsWritten.push(Date.now() - confirmed);
      await until('the drawer to be idle', has(host, `return !/处理中…|正在生成…|已渲染/.test(document.body.textContent);`), 30_000, 20);
      await sleep(300);
    }
    const png = median(toFolderDialog) + median(toPngsWritten);
    console.log(figure(`host: PNG export of a 5-page sheet: click to folder dialog median ${median(toFolderDialog).toFixed(0)} ms + answer to 5 files written median ${median(toPngsWritten).toFixed(0)} ms = ${png.toFixed(0)} ms (over ${RUNS})`, png, 1500, 'at most 1500 ms'));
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
