import { useEffect, useRef } from 'react';

// Layers that close on Escape, newest last: one key press closes only the topmost (a child dialog
// opened from a drawer closes before the drawer).
const layers: { current: () => void }[] = [];

function onKeyDown(event: KeyboardEvent) {
  if (event.key !== 'Escape' || event.defaultPrevented || layers.length === 0) return;
  event.preventDefault();
  layers[layers.length - 1].current();
}

/** While `active`, Escape calls `onEscape`, unless a layer opened after this one takes it. */
export function useEscape(active: boolean, onEscape: () => void): void {
  const handler = useRef(onEscape);
  handler.current = onEscape;
  useEffect(() => {
    if (!active) return;
    const layer = { current: () => handler.current() };
    layers.push(layer);
    if (layers.length === 1) window.addEventListener('keydown', onKeyDown);
    return () => {
      layers.splice(layers.indexOf(layer), 1);
      if (layers.length === 0) window.removeEventListener('keydown', onKeyDown);
    };
  }, [active]);
}

/** Whether a modal layer (a drawer or a dialog) is open over the page. */
export function modalLayerOpen(): boolean {
  return document.querySelector('[aria-modal="true"]') !== null;
}
