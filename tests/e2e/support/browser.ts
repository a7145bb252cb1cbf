// Debian's Chromium through playwright-core (no browser is ever downloaded).
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';

export const chromiumArgs = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function launchBrowser(): Promise<Browser> {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs });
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
export function newDesktopContext(browser: Browser): Promise<BrowserContext> {
  return browser.newContext({ viewport: { width: 1280, height: 820 }, locale: 'zh-CN' });
}

export interface RelayedRequest {
  method: string;
  /** Path and query on the service. */
  path: string;
  headers: Record<string, string>;
  body: string | null;
  status: number;
}

/**
 * Sends the page's requests to the service from Node and hands the answers back with
 * cross-origin headers. In the desktop application the host's HTTP client makes these requests
 * (no cross-origin rules apply); a page served from a test port would otherwise need the service
 * to admit its origin. Every exchange is recorded for the test to read.
 */
export async function relayService(context: BrowserContext, serviceBaseUrl: string): Promise<RelayedRequest[]> {
  const seen: RelayedRequest[] = [];
  const base = serviceBaseUrl.replace(/\/+$/, '');
  await context.route(`${base}/**`, async (route) => {
    const request = route.request();
    const url = new URL(request.url());
    const entry: RelayedRequest = {
      method: request.method(),
      path: url.pathname + url.search,
      headers: await request.allHeaders(),
      body: request.postData(),
      status: 0,
    };
    seen.push(entry);
    try {
      const response = await route.fetch();
      entry.status = response.status();
      await route.fulfill({
        response,
        headers: {
          ...response.headers(),
          'access-control-allow-origin': '*',
          'access-control-allow-headers': '*',
          'access-control-expose-headers': '*',
        },
      });
    } catch {
      await route.abort('connectionrefused');
    }
  });
  return seen;
}
