// Mounting for the browser tests of components: every test gets a fresh element in the page with
// its own React root, taken down again after the test, and the small user actions wrapped in act.
import { act, type ReactNode } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach } from 'vitest';

export interface TestView {
  /** The element the test's tree is mounted in (a new one for every test). */
  readonly host: HTMLDivElement;
  readonly root: Root;
  /** Renders into the test's root and lets React finish the work. */
  render(node: ReactNode): Promise<void>;
}

/**
 * Registers the hooks that give each test of the file its own mounted view. Call it at the top of
 * the file, before the file's own hooks, so that a `beforeEach` of the file already finds the view.
 */
export function mountForEachTest(): TestView {
  let current: { host: HTMLDivElement; root: Root } | undefined;
  const mounted = () => {
    if (!current) throw new Error('the view exists only while a test runs');
    return current;
  };

  beforeEach(() => {
    (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
    const host = document.createElement('div');
    document.body.append(host);
    current = { host, root: createRoot(host) };
  });
  afterEach(async () => {
    const { host, root } = mounted();
    await act(async () => root.unmount());
    host.remove();
    current = undefined;
  });

  return {
    get host() {
      return mounted().host;
    },
    get root() {
      return mounted().root;
    },
    async render(node) {
      const { root } = mounted();
      await act(async () => root.render(node));
    },
  };
}

/** Types into a controlled field the way a user would: React only hears the input event. */
export async function typeInto(input: HTMLInputElement, value: string): Promise<void> {
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
  await act(async () => {
    setValue.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

export async function click(element: Element): Promise<void> {
  await act(async () => (element as HTMLElement).click());
}
