import { useEffect, type RefObject } from 'react';

/**
 * While `active`, a pointer press outside the element calls `onOutside`; the listener exists only
 * while it is needed.
 */
export function useOutsidePress(ref: RefObject<HTMLElement | null>, active: boolean, onOutside: () => void): void {
  useEffect(() => {
    if (!active) return;
    const pressed = (event: PointerEvent) => {
      if (ref.current && !ref.current.contains(event.target as Node)) onOutside();
    };
    document.addEventListener('pointerdown', pressed);
    return () => document.removeEventListener('pointerdown', pressed);
  }, [ref, active, onOutside]);
}
