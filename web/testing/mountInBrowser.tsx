// Helpers for the workspace's browser tests: a fake desktop host behind the page's real bridge,
// and mounting a component into the test page.

import { act, type ReactNode } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { SETTLE_LIMIT_MS } from './settle';

// Tell React that these tests drive it through act(), as a test renderer would.
(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

export type HostCommand = (args: Record<string, unknown>) => unknown;

/**
 * Installs a script message handler like the desktop host's, answering commands from the table;
 * a command that throws rejects like a host error. Returns the received calls and a remover.
 */
export function installFakeHost(commands: Record<string, HostCommand>) {
  const calls: { command: string; args: Record<string, unknown> }[] = [];
  const handler = {
    async postMessage(message: unknown) {
      const { command, args } = message as { command: string; args: Record<string, unknown> };
      calls.push({ command, args });
      const answer = commands[command];
      if (!answer) throw new Error(`unknown command ${command}`);
      try {
        return await answer(args);
      } catch (error) {
        throw new Error(String(error));
      }
    },
    // Bytes calls, as the host's page script sends them: answered from the same table when it has
    // the command, otherwise taken as written.
    async postBytes(query: string, bytes: Uint8Array) {
      const params = new URLSearchParams(query);
      const command = params.get('command') ?? '';
      const args = { ...(JSON.parse(params.get('args') ?? '{}') as Record<string, unknown>), bytes };
      calls.push({ command, args });
      const answer = commands[command];
      if (!answer) return new Response('null', { status: 200 });
      try {
        return new Response(JSON.stringify((await answer(args)) ?? null), { status: 200 });
      } catch (error) {
        return new Response(String(error), { status: 400 });
      }
    },
  };
  window.webkit = { messageHandlers: { paxolune: handler } };
  return {
    calls,
    remove: () => {
      delete window.webkit;
    },
  };
}

export interface Mounted {
  container: HTMLElement;
  rerender(node: ReactNode): Promise<void>;
  unmount(): Promise<void>;
}

export async function mount(node: ReactNode): Promise<Mounted> {
  const container = document.createElement('div');
  document.body.appendChild(container);
  let root: Root | null = null;
  await act(async () => {
    root = createRoot(container);
    root.render(node);
  });
  return {
    container,
    rerender: async (next) => {
      await act(async () => root!.render(next));
    },
    unmount: async () => {
      await act(async () => root!.unmount());
      container.remove();
    },
  };
}

/** Waits until the check passes (the UI settles after promises and timers); the bound only catches a hang. */
export async function until(check: () => void, timeoutMs = SETTLE_LIMIT_MS): Promise<void> {
  const started = performance.now();
  for (;;) {
    try {
      check();
      return;
    } catch (error) {
      if (performance.now() - started > timeoutMs) throw error;
      await act(async () => {
        await new Promise((resolve) => setTimeout(resolve, 20));
      });
    }
  }
}

export async function click(element: Element | null): Promise<void> {
  if (!element) throw new Error('nothing to click');
  await act(async () => {
    (element as HTMLElement).click();
  });
}

/** The button (or radio) whose text contains the label. */
export function buttonWith(root: ParentNode, label: string): HTMLButtonElement | null {
  return (
    [...root.querySelectorAll<HTMLButtonElement>('button')].find(
      (button) => button.textContent?.includes(label) || button.getAttribute('aria-label') === label,
    ) ?? null
  );
}
