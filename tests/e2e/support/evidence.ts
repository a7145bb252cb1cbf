// What a failed end-to-end test leaves behind so that the failure explains itself: its error, and a
// screenshot and the console of every page and window it had open, in build/reports/e2e-failures/.
// The error is printed as well, so a try that fails and is retried still says why in the log. Pages and
// hosts register here when they start; their evidence is kept before they close (a browser context
// closes in the file's own afterEach) or by the last afterEach of the test (a host shared by the
// file lives until afterAll).
import { mkdirSync, writeFileSync } from 'node:fs';
import { basename, join, resolve } from 'node:path';
import { TestRunner } from 'vitest';

export interface Evidence {
  png?: Buffer;
  log?: string;
}

export interface EvidenceSource {
  /** A short name for the files: "page-1", "host". */
  name: string;
  capture(): Promise<Evidence>;
}

const live = new Set<EvidenceSource>();
/** Sources already kept for a failed try, so a source is written once per try. */
const kept = new Set<string>();

export function reportsFolder(): string {
  return resolve(process.env.PAXOLUNE_REPORTS_DIR ?? 'build/reports', 'e2e-failures');
}

/** Watches a page or host from now until the returned function is called. */
export function watchForFailures(source: EvidenceSource): () => void {
  live.add(source);
  return () => live.delete(source);
}

function slug(text: string): string {
  return text.replace(/[^\p{L}\p{N}]+/gu, '-').replace(/^-|-$/g, '').slice(0, 80) || 'test';
}

/** The failed test running now and its try, or nothing when no test has failed. */
function failedTry(): { stem: string; errors: string[] } | null {
  const test = TestRunner.getCurrentTest();
  if (!test || test.result?.state !== 'fail') return null;
  const names: string[] = [];
  for (let suite = test.suite; suite && suite.name; suite = suite.suite) names.unshift(suite.name);
  names.push(test.name);
  const file = basename(test.file?.filepath ?? 'e2e').replace(/\.e2e\.test\.ts$/, '');
  const errors = (test.result.errors ?? []).map((error) => error.stack || error.message || String(error));
  return { stem: `${file}--${slug(names.join(' '))}--try${(test.result.retryCount ?? 0) + 1}`, errors };
}

/** Writes the try's error once, beside its screenshots, and prints its first lines. */
function keepError(folder: string, failed: { stem: string; errors: string[] }): void {
  if (kept.has(failed.stem)) return;
  kept.add(failed.stem);
  const text = failed.errors.join('\n\n') || 'no error was recorded';
  writeFileSync(join(folder, `${failed.stem}--error.txt`), text);
  console.log(`[e2e evidence] ${failed.stem}: ${text.split('\n').slice(0, 4).join(' | ')}`);
}

/** Writes the source's screenshot and console when the running test has failed. Never throws. */
export async function keepEvidenceIfFailed(source: EvidenceSource): Promise<void> {
  const failed = failedTry();
  if (!failed) return;
  const key = `${failed.stem}--${source.name}`;
  if (kept.has(key)) return;
  kept.add(key);
  const folder = reportsFolder();
  const written: string[] = [];
  try {
    mkdirSync(folder, { recursive: true });
    keepError(folder, failed);
    const evidence = await source.capture();
    if (evidence.png) {
      writeFileSync(join(folder, `${key}.png`), evidence.png);
      written.push(join(folder, `${key}.png`));
    }
    if (evidence.log !== undefined) {
      writeFileSync(join(folder, `${key}.log`), evidence.log);
      written.push(join(folder, `${key}.log`));
    }
  } catch (error) {
    console.log(`[e2e evidence] ${key}: could not keep everything: ${String(error)}`);
  }
  for (const path of written) console.log(`[e2e evidence] ${path}`);
}

/** Keeps the evidence of every source still open (the last afterEach of every test). */
export async function keepEvidenceOfOpenSources(): Promise<void> {
  for (const source of [...live]) await keepEvidenceIfFailed(source);
}
