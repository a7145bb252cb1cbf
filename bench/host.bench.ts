// Figures for bench/host (run it through that script: it provides the display and session bus).
import { spawn, spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { hostEnv, hostExecutable, makeFolders, startHost } from '../tests/e2e/support/host';

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const fmt = (ms: number) => `${ms.toFixed(ms < 10 ? 3 : 0)} ms`;

async function coldStart(): Promise<number> {
  const folders = makeFolders();
  const started = performance.now();
  const child = spawn(hostExecutable, [], { env: hostEnv(folders), stdio: ['ignore', 'pipe', 'ignore'] });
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

const starts: number[] = [];
await coldStart(); // the first run warms the disk cache and the web process binaries
for (let i = 0; i < 7; i++) starts.push(await coldStart());
console.log(`cold start to page loaded (median of ${starts.length}): ${fmt(median(starts))}  (goal: under 1000 ms)`);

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
  console.log(`serving /fonts/cjk.ttf from the table (median of ${fonts.length}): ${fmt(median(fonts))}  (goal: under 250 ms)`);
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
