// An evening in the desktop host, as a parent spends it: drawer after drawer of 14 sheets from
// every group, each with two parameter changes, 页数 set to 3, pages turned, a new set, then closed;
// every 10th round a PDF saved through the save dialog and a print sent to the print dialog.
// Every 10 rounds it prints the resident memory of the host, its web process and its network
// process, and at the end the web process's lowest figure of the first and last windows and the
// slope of the lowest figure of each window. A web process that ends is counted and the round
// goes on once the page is back.
//
//   SOAK_ROUNDS   rounds to run (default 300)
//   SOAK_SHEETS   the sheets to cycle, comma-separated codes (default: the 14 below)
//   SOAK_VERBOSE  set: each step it waits for, on standard error
//   SOAK_OUTPUT   a file for the host's output at the end: the page's console and the web process's
//                 standard error (with JSC_logGC=1 in the environment, each collection of each
//                 JavaScript heap, the page's and every worker's)
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { startHost, type RunningHost } from '../tests/e2e/support/host';
import { pageScripts } from '../tests/e2e/support/pageScripts';
import { startStandin } from '../tests/e2e/support/standin';

const ROUNDS = Math.max(10, Number(process.env.SOAK_ROUNDS ?? 300) || 300);
const WINDOW = 10;
/** A step that has not happened in this long is a hang, not a slow machine. */
const HANG_MS = 180_000;
const MIXED = [
  'arithmetic', 'tracing', 'pinyin', 'number-bonds', 'eye-count', 'matching', 'maze',
  'sudoku', 'spot-diff', 'find-piece', 'coloring', 'pattern-coloring', 'peekaboo', 'circle-target',
];
const GENERATORS = process.env.SOAK_SHEETS?.split(',').map((code) => code.trim()).filter(Boolean) ?? MIXED;

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

const progress = (text: string) => process.env.SOAK_VERBOSE && console.error(`[soak] ${text}`);

async function until(what: string, check: () => boolean | Promise<boolean>, pollMs = 20) {
  progress(what);
  const deadline = Date.now() + HANG_MS;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(pollMs);
  }
}

// --- the processes and their memory ---------------------------------------------------------

interface ProcessInfo {
  pid: number;
  ppid: number;
  name: string;
  rssKb: number;
}

function processes(): ProcessInfo[] {
  const found: ProcessInfo[] = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const status = readFileSync(`/proc/${entry}/status`, 'utf8');
      const field = (name: string) => new RegExp(`^${name}:\\s*(.*)$`, 'm').exec(status)?.[1] ?? '';
      found.push({ pid: Number(entry), ppid: Number(field('PPid')), name: field('Name'), rssKb: parseInt(field('VmRSS'), 10) || 0 });
    } catch {
      // ended while being read
    }
  }
  return found;
}

/** Resident memory in MB of the host and the two WebKit processes it started. */
function memory(host: RunningHost): { host: number; web: number; network: number; webPid: number } {
  const all = processes();
  const hostProcess = all.find((p) => {
    try {
      return readFileSync(`/proc/${p.pid}/cmdline`, 'utf8').split('\0')[0] === host.executable;
    } catch {
      return false;
    }
  });
  if (!hostProcess) throw new Error('the host process is gone');
  const child = (prefix: string) => all.find((p) => p.ppid === hostProcess.pid && p.name.startsWith(prefix));
  const web = child('WebKitWebProces');
  const network = child('WebKitNetworkPr');
  return {
    host: hostProcess.rssKb / 1024,
    web: (web?.rssKb ?? 0) / 1024,
    network: (network?.rssKb ?? 0) / 1024,
    webPid: web?.pid ?? 0,
  };
}

/** Least-squares slope of y over x. */
function slope(points: Array<[number, number]>): number {
  const n = points.length;
  const mx = points.reduce((s, [x]) => s + x, 0) / n;
  const my = points.reduce((s, [, y]) => s + y, 0) / n;
  const num = points.reduce((s, [x, y]) => s + (x - mx) * (y - my), 0);
  const den = points.reduce((s, [x]) => s + (x - mx) ** 2, 0);
  return den === 0 ? 0 : num / den;
}

// --- the rounds ---------------------------------------------------------------------------------

function windowId(title: string): string {
  const found = spawnSync('xdotool', ['search', '--onlyvisible', '--name', title], { encoding: 'utf8' });
  return found.stdout.trim().split('\n').filter(Boolean).at(-1) ?? '';
}

const PAGE_HELPERS = `
  const dialog = () => document.querySelector('[role="dialog"]');
  const box = () => dialog()?.querySelector('[data-testid="pdf-preview"]');
  const draws = () => Number(box()?.dataset.draws ?? 0);
  const calm = () => draws() > 0 && !document.body.textContent.includes('刷新中…') && !/处理中…|正在生成…/.test(document.body.textContent);
  const setRange = (label, value) => {
    const input = dialog()?.querySelector('input[aria-label="' + label + '"]');
    if (!input) return false;
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, String(Math.min(Number(input.max), value)));
    input.dispatchEvent(new Event('input', { bubbles: true }));
    input.dispatchEvent(new Event('change', { bubbles: true }));
    return true;
  };`;

async function soak() {
  const standin = await startStandin();
  const host = await startHost();
  const page = pageScripts(() => host, PAGE_HELPERS);
  const scratch = mkdtempSync(join(tmpdir(), 'paxolune-soak-'));
  const has = (script: string) => () => page.inPage<boolean>(script);
  const drawnAfter = async (before: number) => until('the preview', has(`return draws() > ${before} && calm();`));
  const draws = () => page.inPage<number>('return draws();');
  let webEnded = 0;
  let lastWebPid = 0;
  const rows: Array<{ round: number; host: number; web: number; network: number }> = [];
  const lowest: Array<[number, number]> = [];
  let windowLowest = Infinity;

  try {
    await until('the sign-in page', has(`return !!document.querySelector('input[placeholder="6 位数字"]');`));
    await page.fill('input[placeholder="parent@example.com"]', 'soak@example.com');
    await page.press('发送验证码');
    await until('the code', has(`return document.body.textContent.includes('验证码已发送');`));
    await page.fill('input[placeholder="6 位数字"]', standin.signInCode);
    await page.press('登 录 / 注 册');
    await until('the home page', has(`return !!document.querySelector('[data-template-code="arithmetic"]');`));
    lastWebPid = memory(host).webPid;
    console.log(`soak: ${ROUNDS} rounds over ${GENERATORS.length} sheets; memory in MB (resident), every ${WINDOW} rounds`);
    console.log('round   host    web  network');

    for (let round = 1; round <= ROUNDS; round++) {
      const code = GENERATORS[(round - 1) % GENERATORS.length];
      await until(`the card of ${code}`, has(`return !!document.querySelector('[data-template-code="${code}"]') && !dialog();`));
      await page.inPage(`document.querySelector('[data-template-code="${code}"]').click();`);
      await until(`the first preview of ${code}`, has('return calm();'));
      // Two parameter changes: the first choice of the panel not chosen yet, twice.
      for (let change = 0; change < 2; change++) {
        const before = await draws();
        const changed = await page.inPage<boolean>(`const choice = [...dialog().querySelectorAll('button[aria-pressed="false"]:not(:disabled)')]
            .find((b) => !b.closest('[role="menu"]'));
           if (!choice) return false;
           choice.click();
           return true;`);
        if (changed) await drawnAfter(before).catch(() => undefined);
      }
      {
        const before = await draws();
        if (await page.inPage<boolean>(`return setRange('页数', 3);`)) await drawnAfter(before).catch(() => undefined);
      }
      for (let flip = 0; flip < 2; flip++) {
        const before = await draws();
        const turned = await page.inPage<boolean>(`const next = dialog().querySelector('button[aria-label="下一页"]');
           if (!next || next.disabled) return false;
           next.click();
           return true;`);
        if (turned) await until('the page turned', has(`return draws() > ${before};`));
      }
      {
        const before = await draws();
        const reseeded = await page.inPage<boolean>(`const button = [...dialog().querySelectorAll('button')].find((b) => b.textContent.includes('换一组'));
           if (!button) return false;
           button.click();
           return true;`);
        if (reseeded) await drawnAfter(before);
      }
      if (round % WINDOW === 0) {
        await savePdf(page, join(scratch, `round-${round}.pdf`));
        await printOnce(host, page);
      }
      await page.press('关闭', '[role="dialog"]');

      const now = memory(host);
      if (now.webPid !== lastWebPid) {
        webEnded++;
        console.log(`round ${round}: the web process ended (${webEnded} so far); the page came back`);
        lastWebPid = now.webPid;
      }
      windowLowest = Math.min(windowLowest, now.web);
      if (round % WINDOW === 0) {
        rows.push({ round, host: now.host, web: now.web, network: now.network });
        lowest.push([round, windowLowest]);
        console.log(`${String(round).padStart(5)} ${now.host.toFixed(0).padStart(6)} ${now.web.toFixed(0).padStart(6)} ${now.network.toFixed(0).padStart(8)}   (web lowest of the window ${windowLowest.toFixed(0)})`);
        windowLowest = Infinity;
      }
    }

    const early = lowest.find(([round]) => round === 2 * WINDOW)?.[1] ?? lowest[0][1];
    const late = lowest[lowest.length - 1][1];
    const peak = Math.max(...rows.map((r) => r.web));
    const after = lowest.filter(([round]) => round > 2 * WINDOW);
    console.log(`soak: machine load average ${loadavg()[0].toFixed(1)} at the end`);
    console.log(`soak: web process lowest, rounds 11-20: ${early.toFixed(0)} MB; last window: ${late.toFixed(0)} MB; growth ${(late - early).toFixed(0)} MB (goal: at most 80)${late - early <= 80 ? '' : '  MISSED'}`);
    console.log(`soak: web process highest reading ${peak.toFixed(0)} MB (goal: never over 900)${peak <= 900 ? '' : '  MISSED'}`);
    if (after.length >= 2) console.log(`soak: slope of the web process's window lowest after round 20: ${slope(after).toFixed(2)} MB a round`);
    console.log(`soak: web process ended ${webEnded} times (goal: never)${webEnded === 0 ? '' : '  MISSED'}`);
  } finally {
    if (process.env.SOAK_OUTPUT) writeFileSync(process.env.SOAK_OUTPUT, host.output());
    await host.stop();
    await standin.stop();
    rmSync(scratch, { recursive: true, force: true });
  }
}

async function savePdf(page: ReturnType<typeof pageScripts>, target: string) {
  await page.press('导出 PDF', '[role="dialog"]');
  let dialog = '';
  await until('the save dialog', () => !!(dialog = windowId('^禾萤$')), 50);
  // Keys that reach the dialog before it is ready are lost: answer again while it stays open.
  while (!existsSync(target)) {
    execFileSync('xdotool', ['windowfocus', '--sync', dialog]);
    execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+a']);
    execFileSync('xdotool', ['type', '--delay', '10', target]);
    execFileSync('xdotool', ['key', 'Return']);
    const answered = Date.now();
    while (!existsSync(target) && windowId('^禾萤$') && Date.now() - answered < 5000) await sleep(100);
    if (!windowId('^禾萤$')) break;
  }
  await until('the saved file', () => existsSync(target) && statSync(target).size > 0, 50);
  await until('the drawer to be idle', async () => !(await page.inPage<boolean>(`return /处理中…/.test(document.body.textContent);`)));
}

/** Prints the sheet through the print dialog to the default queue (CUPS's PDF printer under with-desktop). */
async function printOnce(host: RunningHost, page: ReturnType<typeof pageScripts>) {
  const answers = () => host.output().split('[print_pdf_native_dialog] state=').length;
  const seen = answers();
  await page.press('立即打印', '[role="dialog"]');
  let dialog = '';
  await until('the print dialog', () => !!(dialog = windowId('^(Print|打印)$')), 50);
  while (answers() <= seen && windowId('^(Print|打印)$')) {
    execFileSync('xdotool', ['windowfocus', '--sync', dialog]);
    execFileSync('xdotool', ['key', 'Return']);
    const answered = Date.now();
    while (answers() <= seen && Date.now() - answered < 5000) await sleep(100);
  }
  await until('the print answer', () => answers() > seen, 50);
}

soak().catch((error) => {
  console.error(error);
  process.exit(1);
});
