// Transient messages leave after 2.4 s, sooner than a busy machine may get round to looking for
// them. The page keeps a list of every message it showed, and a test waits for an entry there.
import type { Page } from 'playwright-core';
import { SETTLE_LIMIT_MS } from '../../../web/testing/settle';

/** Page code that starts the list (window.__toasts) once; safe to run again. */
export const recordToastsScript = `(() => {
  if (window.__toasts) return;
  window.__toasts = [];
  const note = (node) => {
    if (node.nodeType === 1 && node.getAttribute('role') === 'status') window.__toasts.push(node.textContent || '');
  };
  new MutationObserver((records) => {
    for (const record of records) record.addedNodes.forEach(note);
  }).observe(document, { childList: true, subtree: true });
})();`;

/** Keeps the list in every document the page loads. */
export async function recordToasts(page: Page): Promise<void> {
  await page.addInitScript(recordToastsScript);
}

/** Waits until the page has shown this message, whether or not it is still on screen. */
export async function toastShown(page: Page, message: string): Promise<void> {
  await page.waitForFunction(
    (text) => ((window as unknown as { __toasts?: string[] }).__toasts ?? []).includes(text),
    message,
    { timeout: SETTLE_LIMIT_MS },
  );
}
