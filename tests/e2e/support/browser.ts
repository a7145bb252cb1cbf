// Debian's Chromium through playwright-core.
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { chromiumArgs, chromiumPath } from './chromium';
import { SETTLE_LIMIT_MS } from '../../../web/testing/settle';
import { keepEvidenceIfFailed, watchForFailures, type EvidenceSource } from './evidence';

export function launchBrowser(): Promise<Browser> {
  return chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
}

export interface PageLog {
  lines: string[];
  /** Lines that contain every given fragment. */
  matching(...fragments: string[]): string[];
}

/** Collects the page's console lines, so a test can read the front end's own log. */
export function recordConsole(page: Page): PageLog {
  const lines: string[] = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`[pageerror] ${error.message}`));
  return {
    lines,
    matching: (...fragments) => lines.filter((line) => fragments.every((f) => line.includes(f))),
  };
}

/** A context of the desktop window's size. */
export async function newDesktopContext(browser: Browser): Promise<BrowserContext> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 820 }, locale: 'zh-CN' });
  // Every wait of a page is for something it will show; the bound only catches a hang.
  context.setDefaultTimeout(SETTLE_LIMIT_MS);
  keepEvidenceOfPages(context);
  return context;
}

/** A failed test keeps a screenshot and the console of each page of the context, before it closes. */
function keepEvidenceOfPages(context: BrowserContext): void {
  const sources: EvidenceSource[] = [];
  const stopWatching: Array<() => void> = [];
  context.on('page', (page) => {
    const lines: string[] = [];
    page.on('console', (message) => lines.push(`[${message.type()}] ${message.text()}`));
    page.on('pageerror', (error) => lines.push(`[pageerror] ${error.stack ?? error.message}`));
    const source: EvidenceSource = {
      name: `page-${sources.length + 1}`,
      capture: async () => ({
        log: `${page.url()}\n${lines.join('\n')}\n`,
        png: page.isClosed() ? undefined : await page.screenshot({ timeout: SETTLE_LIMIT_MS }),
      }),
    };
    sources.push(source);
    stopWatching.push(watchForFailures(source));
  });
  const close = context.close.bind(context);
  context.close = async (options) => {
    for (const source of sources) await keepEvidenceIfFailed(source);
    for (const stop of stopWatching) stop();
    return close(options);
  };
}
