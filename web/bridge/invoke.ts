// The only door from the page to the desktop host. The host registers a script message handler
// with reply under this name; each call posts {command, args} and the reply resolves the promise.

const HANDLER_NAME = 'paxolune';

interface ReplyingMessageHandler {
  postMessage(message: unknown): Promise<unknown>;
  /** Sends bytes to the host's scheme with the call's query; the host's page script provides it. */
  postBytes?(query: string, bytes: Uint8Array): Promise<Response>;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: Record<string, ReplyingMessageHandler | undefined> };
  }
}

export function handler(): ReplyingMessageHandler | undefined {
  if (typeof window === 'undefined') return undefined;
  return window.webkit?.messageHandlers?.[HANDLER_NAME];
}

/** True inside the desktop host; false in a plain browser (tests, development server). */
export function isDesktop(): boolean {
  return handler() !== undefined;
}

/**
 * Calls a native command by name (`list_printers`) or a plugin command by key
 * (`plugin:fs|write_file`). Resolves with the command's JSON value; rejects with the
 * command's error text as a plain string, never an Error object.
 */
export async function invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  const target = handler();
  if (!target) throw `${command}: not running inside the desktop application`;
  try {
    return (await target.postMessage({ command, args })) as T;
  } catch (error) {
    // WebKit delivers a rejection as an Error whose message is the host's text.
    throw error instanceof Error ? error.message : String(error);
  }
}
