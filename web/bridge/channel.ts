// Events from the host to the page: the host calls window.__paxoluneChannels[id](event) through the
// web view, in the order it sends them. A channel lives until the page closes it.

declare global {
  interface Window {
    __paxoluneChannels?: Record<number, ((event: unknown) => void) | undefined>;
  }
}

let nextId = 1;

export interface Channel {
  id: number;
  close(): void;
}

export function openChannel<T>(onEvent: (event: T) => void): Channel {
  const id = nextId++;
  const channels = (window.__paxoluneChannels ??= {});
  channels[id] = (event) => onEvent(event as T);
  return { id, close: () => delete channels[id] };
}
