// The application as an end-to-end test file drives it in Chromium: the stand-in service, the built
// front end and one browser, started before the file's first test and stopped after its last.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, beforeEach, onTestFailed } from 'vitest';
import { launchBrowser, newDesktopContext, recordConsole, type PageLog } from './browser';
import { recordToasts } from './toasts';
import { startFrontend, type Frontend } from './frontend';
import { startStandin, type Standin } from './standin';

export interface AppUnderTest {
  readonly standin: Standin;
  readonly frontend: Frontend;
  readonly browser: Browser;
}

/** Registers the hooks; the parts are there from the first test on. Call it at the top of the file. */
export function startAppForFile(): AppUnderTest {
  const parts: { -readonly [K in keyof AppUnderTest]?: AppUnderTest[K] } = {};
  const started = <K extends keyof AppUnderTest>(name: K): AppUnderTest[K] => {
    const part = parts[name];
    if (!part) throw new Error(`the ${name} runs only while the file's tests run`);
    return part;
  };

  beforeAll(async () => {
    parts.standin = await startStandin();
    parts.frontend = await startFrontend();
    parts.browser = await launchBrowser();
  });
  afterAll(async () => {
    await parts.browser?.close();
    await parts.frontend?.stop();
    await parts.standin?.stop();
  });

  return {
    get standin() {
      return started('standin');
    },
    get frontend() {
      return started('frontend');
    },
    get browser() {
      return started('browser');
    },
  };
}

export interface PageUnderTest {
  readonly context: BrowserContext;
  readonly page: Page;
  /** What the page wrote to its console, printed when a test fails. */
  readonly log: PageLog;
  /** A folder of the test's own, removed after it. */
  readonly scratch: string;
}

/**
 * For every test of the file: a cleared stand-in, a fresh desktop-sized page that records its
 * messages and console, and a scratch folder; all of it gone after the test.
 */
export function pageForEachTest(app: AppUnderTest, scratchPrefix: string): PageUnderTest {
  const parts: { -readonly [K in keyof PageUnderTest]?: PageUnderTest[K] } = {};
  beforeEach(async () => {
    await app.standin.control('clear');
    mkdirSync(SCREENSHOTS, { recursive: true });
    parts.scratch = mkdtempSync(join(tmpdir(), scratchPrefix));
    parts.context = await newDesktopContext(app.browser);
    parts.page = await parts.context.newPage();
    await recordToasts(parts.page);
    const log = recordConsole(parts.page);
    parts.log = log;
    onTestFailed(() => {
      // What the page said and showed is what explains a failure here.
      console.log(`[page log]\n${log.lines.join('\n')}`);
    });
  });
  afterEach(async () => {
    await parts.context?.close();
    if (parts.scratch) rmSync(parts.scratch, { recursive: true, force: true });
  });
  const part = <K extends keyof PageUnderTest>(name: K): PageUnderTest[K] => {
    const value = parts[name];
    if (value === undefined) throw new Error(`the ${name} is there only while a test runs`);
    return value;
  };
  return {
    get context() {
      return part('context');
    },
    get page() {
      return part('page');
    },
    get log() {
      return part('log');
    },
    get scratch() {
      return part('scratch');
    },
  };
}

/** Where the tests keep the screenshots they take to be looked at. */
export const SCREENSHOTS = 'build/screenshots';
