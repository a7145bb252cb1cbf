// Figures for bench/host (run it through that script: it provides the display and session bus).
import { spawn, spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { availableParallelism, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { buildDir, hostEnv, hostExecutable, makeFolders, startHost } from '../tests/e2e/support/host';

// The least a WebKitGTK window can do to show a page from its own scheme (bench/baseline-window).
const baselineExecutable = join(buildDir, 'bench/baseline-window');

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const fmt = (ms: number) => `${ms.toFixed(ms < 10 ? 3 : 0)} ms`;

async function coldStart(executable: string): Promise<number> {
  const folders = makeFolders();
  const started = performance.now();
  const child = spawn(executable, [], { env: hostEnv(folders), stdio: ['ignore', 'pipe', 'ignore'] });
  const elapsed = await new Promise<number>((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('the page did not load within 20 s')), 20_000);
    child.stdout!.on('data', (d) => {
      out += d;
      if (out.includes('[window] page loaded')) {
        clearTimeout(timer);
        resolve(performance.now() - started);
      }
    });
  });
  child.kill('SIGTERM');
  await new Promise((r) => child.once('exit', r));
  rmSync(folders.home, { recursive: true, force: true });
  return elapsed;
}

// Host and baseline take turns, so a machine that gets busier or quieter meanwhile weighs on both.
const starts: number[] = [];
const baselineStarts: number[] = [];
await coldStart(hostExecutable); // the first runs warm the disk cache and the web process binaries
await coldStart(baselineExecutable);
for (let i = 0; i < 11; i++) {
  starts.push(await coldStart(hostExecutable));
  baselineStarts.push(await coldStart(baselineExecutable));
}
const ratio = median(starts) / median(baselineStarts);
// With BENCH_BUSY_CORES set (bench/host pins this run to two cores it keeps busy) only the cold
// start is measured, marked so it is not read as the quiet figure.
const busyCores = !!process.env.BENCH_BUSY_CORES;
const where = busyCores ? 'on two busy cores: ' : '';
console.log(`${where}machine load average ${loadavg()[0].toFixed(1)} over ${availableParallelism()} cores while measuring`);
console.log(`${where}cold start to page loaded (median of ${starts.length}): ${fmt(median(starts))}`);
console.log(`  bare WebKitGTK window, page from its own scheme (median of ${baselineStarts.length}): ${fmt(median(baselineStarts))}`);
console.log(`  ratio ${ratio.toFixed(2)} x the bare window  (goal: at most 1.10 x)${ratio <= 1.1 ? '' : '  MISSED'}`);
if (busyCores) process.exit(0);

/** What the page parses before it loads: index.html's module script and the scripts it preloads. */
function startScriptBytes(): number {
  const dist = join(import.meta.dirname, '../dist');
  const html = readFileSync(join(dist, 'index.html'), 'utf8');
  const scripts = [...html.matchAll(/<(?:script type="module"[^>]*src|link rel="modulepreload"[^>]*href)="\/?([^"]+)"/g)].map((m) => m[1]);
  return scripts.reduce((sum, script) => sum + statSync(join(dist, script)).size, 0);
}
console.log(`  script parsed at start: ${(startScriptBytes() / 1024).toFixed(0)} KB (the sheet engine and each sheet's drawing load later)`);

/** The bare window's fetch of as many bytes as the font, through its own scheme (median of 7). */
async function bareSchemeFetch(bytes: number): Promise<number> {
  const folders = makeFolders();
  const child = spawn(baselineExecutable, ['--fetch-bytes', String(bytes)], { env: hostEnv(folders), stdio: ['ignore', 'pipe', 'ignore'] });
  try {
    return await new Promise<number>((resolve, reject) => {
      let out = '';
      const timer = setTimeout(() => reject(new Error('the bare window did not fetch within 120 s')), 120_000);
      child.stdout!.on('data', (d) => {
        out += d;
        const found = /\[baseline\] fetch median (\d+) ms/.exec(out);
        if (found) {
          clearTimeout(timer);
          resolve(Number(found[1]));
        }
      });
    });
  } finally {
    child.kill('SIGTERM');
    await new Promise((r) => child.once('exit', r));
    rmSync(folders.home, { recursive: true, force: true });
  }
}
const fontBytes = statSync(join(import.meta.dirname, '../dist/fonts/cjk.ttf')).size;

const host = await startHost({ isolatedCopy: false });
try {
  // The page's clock is coarse, so each figure is the mean of a batch of 50 calls.
  const roundTrips = (command: string, args: object) =>
    host.evaluate<number[]>(
      `const [command, args] = arguments;
      const handler = window.webkit.messageHandlers.paxolune;
      const batches = [];
      for (let b = 0; b < 9; b++) {
        const t = performance.now();
        for (let i = 0; i < 50; i++) await handler.postMessage({ command, args });
        batches.push((performance.now() - t) / 50);
      }
      return batches;`,
      command,
      args,
    );
  const plugin = await roundTrips('plugin:app|version', {});
  const native = await roundTrips('greet', { name: 'bench' });
  console.log(`command round trip, plugin:app|version (median of 9 batches of 50): ${fmt(median(plugin))}  (goal: under 2 ms)`);
  console.log(`command round trip, greet (median of 9 batches of 50): ${fmt(median(native))}`);

  const fonts = await host.evaluate<number[]>(`
    const times = [];
    for (let i = 0; i < 7; i++) {
      const t = performance.now();
      const bytes = await (await fetch('/fonts/cjk.ttf', { cache: 'no-store' })).arrayBuffer();
      if (bytes.byteLength < 1000000) throw new Error('font too small: ' + bytes.byteLength);
      times.push(performance.now() - t);
    }
    return times;`);
  console.log(`serving /fonts/cjk.ttf from the table (median of ${fonts.length}): ${fmt(median(fonts))}  (goal: at most 100 ms)${median(fonts) <= 100 ? '' : '  MISSED'}`);
  const floor = await bareSchemeFetch(fontBytes);
  console.log(`  the same ${(fontBytes / 1048576).toFixed(1)} MiB from memory through a bare window's own scheme: ${fmt(floor)}; ratio ${(median(fonts) / floor).toFixed(2)}`);
} finally {
  await host.stop();
}

const size = statSync(hostExecutable).size;
const folder = mkdtempSync(join(tmpdir(), 'paxolune-size-'));
const stripped = join(folder, 'paxolune');
copyFileSync(hostExecutable, stripped);
spawnSync('strip', [stripped]);
console.log(`executable size: ${(size / 1048576).toFixed(1)} MiB as built, ${(statSync(stripped).size / 1048576).toFixed(1)} MiB stripped`);
rmSync(folder, { recursive: true, force: true });
