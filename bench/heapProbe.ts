// What the page's JavaScript keeps across drawer rounds, read in Chromium where the heap can be
// asked directly: the same rounds as bench/soakHost.ts against the built front end and the
// stand-in, the heap measured after a full collection every 10 rounds, and the kinds of object
// that grew between the second window and the last from two heap snapshots.
//
//   PROBE_ROUNDS  rounds to run (default 60)
//
// Run it after `npm run build`, holding the lock the end-to-end tests take for the stand-in's port:
//   flock /tmp/paxolune-e2e.lock node_modules/.bin/tsx bench/heapProbe.ts
import type { CDPSession, Page } from 'playwright-core';
import { launchBrowser, newDesktopContext } from '../tests/e2e/support/browser';
import { startFrontend } from '../tests/e2e/support/frontend';
import { signInThroughForm } from '../tests/e2e/support/signIn';
import { startStandin } from '../tests/e2e/support/standin';

const ROUNDS = Math.max(20, Number(process.env.PROBE_ROUNDS ?? 60) || 60);
const GENERATORS = [
  'arithmetic', 'tracing', 'pinyin', 'number-bonds', 'eye-count', 'matching', 'maze',
  'sudoku', 'spot-diff', 'find-piece', 'coloring', 'pattern-coloring', 'peekaboo', 'circle-target',
];

const CALM = `(() => {
  const box = document.querySelector('[role="dialog"] [data-testid="pdf-preview"]');
  return Number(box?.dataset.draws ?? 0) > 0 && !document.body.textContent.includes('刷新中…');
})()`;
const DRAWS = `Number(document.querySelector('[role="dialog"] [data-testid="pdf-preview"]')?.dataset.draws ?? 0)`;

async function drawnAfter(page: Page, before: number) {
  await page.waitForFunction(`${DRAWS} > ${before} && ${CALM}`, undefined, { timeout: 180_000 }).catch(() => undefined);
}

async function round(page: Page, code: string) {
  await page.locator(`[data-template-code="${code}"]`).first().click();
  await page.waitForFunction(CALM, undefined, { timeout: 180_000 });
  for (let change = 0; change < 2; change++) {
    const before = await page.evaluate<number>(DRAWS);
    const changed = await page.evaluate(() => {
      const choice = [...document.querySelectorAll<HTMLButtonElement>('[role="dialog"] button[aria-pressed="false"]:not(:disabled)')][0];
      choice?.click();
      return !!choice;
    });
    if (changed) await drawnAfter(page, before);
  }
  const before = await page.evaluate<number>(DRAWS);
  const paged = await page.evaluate(() => {
    const input = document.querySelector<HTMLInputElement>('[role="dialog"] input[aria-label="页数"]');
    if (!input) return false;
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, String(Math.min(Number(input.max), 3)));
    input.dispatchEvent(new Event('input', { bubbles: true }));
    return true;
  });
  if (paged) await drawnAfter(page, before);
  for (let flip = 0; flip < 2; flip++) {
    const at = await page.evaluate<number>(DRAWS);
    const turned = await page.evaluate(() => {
      const next = document.querySelector<HTMLButtonElement>('[role="dialog"] button[aria-label="下一页"]');
      if (!next || next.disabled) return false;
      next.click();
      return true;
    });
    if (turned) await page.waitForFunction(`${DRAWS} > ${at}`, undefined, { timeout: 180_000 });
  }
  const atSeed = await page.evaluate<number>(DRAWS);
  const reseeded = await page.evaluate(() => {
    const button = [...document.querySelectorAll<HTMLButtonElement>('[role="dialog"] button')].find((b) => b.textContent?.includes('换一组'));
    button?.click();
    return !!button;
  });
  if (reseeded) await drawnAfter(page, atSeed);
  await page.locator('[role="dialog"] button[aria-label="关闭"]').first().click();
  await page.waitForFunction(`!document.querySelector('[role="dialog"]')`, undefined, { timeout: 180_000 });
}

/** Object counts and sizes by constructor name from a heap snapshot. */
async function snapshotByKind(session: CDPSession): Promise<Map<string, { count: number; size: number }>> {
  const chunks: string[] = [];
  const collect = (event: { chunk: string }) => chunks.push(event.chunk);
  session.on('HeapProfiler.addHeapSnapshotChunk', collect);
  await session.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
  session.off('HeapProfiler.addHeapSnapshotChunk', collect);
  const snapshot = JSON.parse(chunks.join('')) as {
    snapshot: { meta: { node_fields: string[]; node_types: [string[]] } };
    nodes: number[];
    strings: string[];
  };
  const fields = snapshot.snapshot.meta.node_fields;
  const width = fields.length;
  const typeAt = fields.indexOf('type');
  const nameAt = fields.indexOf('name');
  const sizeAt = fields.indexOf('self_size');
  const types = snapshot.snapshot.meta.node_types[0];
  const kinds = new Map<string, { count: number; size: number }>();
  for (let i = 0; i < snapshot.nodes.length; i += width) {
    const type = types[snapshot.nodes[i + typeAt]];
    const name = type === 'object' || type === 'native' || type === 'closure' ? snapshot.strings[snapshot.nodes[i + nameAt]] : `(${type})`;
    const kind = kinds.get(name) ?? { count: 0, size: 0 };
    kind.count++;
    kind.size += snapshot.nodes[i + sizeAt];
    kinds.set(name, kind);
  }
  return kinds;
}

async function probe() {
  const standin = await startStandin();
  const frontend = await startFrontend();
  const browser = await launchBrowser();
  try {
    const context = await newDesktopContext(browser);
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await signInThroughForm(page, frontend.baseUrl, 'probe@example.com', standin.signInCode);
    await page.locator('[data-template-code="arithmetic"]').waitFor();
    const heap = async () => {
      await session.send('HeapProfiler.collectGarbage');
      const usage = (await session.send('Runtime.getHeapUsage')) as { usedSize: number };
      return usage.usedSize / 1024 / 1024;
    };
    console.log(`probe: ${ROUNDS} rounds; JavaScript heap after a full collection, MB`);
    let early: Map<string, { count: number; size: number }> | undefined;
    for (let n = 1; n <= ROUNDS; n++) {
      await round(page, GENERATORS[(n - 1) % GENERATORS.length]);
      if (n % 10 === 0) {
        console.log(`${String(n).padStart(5)} ${(await heap()).toFixed(1).padStart(8)}`);
        if (n === 20) early = await snapshotByKind(session);
      }
    }
    if (early) {
      const late = await snapshotByKind(session);
      const grown = [...late.entries()]
        .map(([name, kind]) => ({ name, count: kind.count - (early!.get(name)?.count ?? 0), size: kind.size - (early!.get(name)?.size ?? 0) }))
        .filter((kind) => kind.size > 0)
        .sort((a, b) => b.size - a.size)
        .slice(0, 25);
      console.log(`probe: kinds that grew from round 20 to round ${ROUNDS} (bytes, objects)`);
      for (const kind of grown) console.log(`  ${String(kind.size).padStart(10)} ${String(kind.count).padStart(7)}  ${kind.name.slice(0, 80)}`);
    }
  } finally {
    await browser.close();
    await frontend.stop();
    await standin.stop();
  }
}

probe().catch((error) => {
  console.error(error);
  process.exit(1);
});
