// The application as an end-to-end test file drives it in Chromium: the stand-in service, the built
// front end and one browser, started before the file's first test and stopped after its last.
import type { Browser } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import { launchBrowser } from './browser';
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
