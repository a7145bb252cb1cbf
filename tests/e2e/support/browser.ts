// Debian's Chromium through playwright-core.
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { chromiumArgs, chromiumPath } from './chromium';
import { SETTLE_LIMIT_MS } from '../../../web/testing/settle';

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
  return context;
}
