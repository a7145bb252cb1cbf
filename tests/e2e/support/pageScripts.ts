// Scripts run in the page of the desktop host through its automation: the small acts a test or a
// bench does there (fill a field, click, press a button). A script that throws in the page throws
// here. Nothing here waits on a clock or needs a test runner.
import type { RunningHost } from './host';

/** The calls for whatever host `current` gives; `helpers` is script text put before every body. */
export function pageScripts(current: () => RunningHost | undefined, helpers = '') {
  async function inPage<T>(body: string, ...args: unknown[]): Promise<T> {
    const host = current();
    if (!host) throw new Error('no host is running');
    const result = await host.evaluate<T | { thrown: string }>(helpers ? `${helpers}\n${body}` : body, ...args);
    if (result && typeof result === 'object' && 'thrown' in result) throw new Error(`in the page: ${result.thrown}`);
    return result as T;
  }

  async function fill(selector: string, value: string): Promise<void> {
    await inPage(
      `const input = document.querySelector(arguments[0]);
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, arguments[1]);
       input.dispatchEvent(new Event('input', { bubbles: true }));`,
      selector,
      value,
    );
  }

  async function click(selector: string): Promise<void> {
    await inPage(
      `const target = document.querySelector(arguments[0]);
       if (!target) throw new Error('nothing at ' + arguments[0]);
       target.click();`,
      selector,
    );
  }

  /** Clicks the button whose text holds `label` (or whose name is it), within `scope`. */
  async function press(label: string, scope = 'body'): Promise<void> {
    await inPage(
      `const button = [...document.querySelector(arguments[1]).querySelectorAll('button')]
         .find((b) => (b.textContent || '').includes(arguments[0]) || b.getAttribute('aria-label') === arguments[0]);
       if (!button) throw new Error('no button ' + arguments[0]);
       button.click();`,
      label,
      scope,
    );
  }

  return { inPage, fill, click, press };
}
