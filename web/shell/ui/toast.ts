export type ToastTone = 'info' | 'warn' | 'error';

const TOAST_MS = 2_400;
const WIP_TOAST_MS = 1_800;
export const WIP_MESSAGE = '该功能开发中，敬请期待 ✨';

const TONE_BACKGROUND: Record<string, string> = {
  error: '#DC2626',
  warn: '#F59E0B',
};
const INK = '#1F2937';

function show(message: string, tone: string, layer: number | undefined, lifetimeMs: number): HTMLElement {
  const toast = document.createElement('div');
  // Plain text on purpose: messages may carry service texts, which must never become markup.
  toast.textContent = message;
  toast.setAttribute('role', 'status');
  toast.className = 'animate-fade-in';
  Object.assign(toast.style, {
    position: 'fixed',
    bottom: '24px',
    left: '50%',
    transform: 'translateX(-50%)',
    padding: '8px 16px',
    fontSize: '14px',
    lineHeight: '20px',
    borderRadius: '6px',
    boxShadow: '0 4px 12px rgba(0,0,0,.06), 0 2px 4px rgba(0,0,0,.04)',
    color: '#FFFFFF',
    background: TONE_BACKGROUND[tone] ?? INK,
    pointerEvents: 'none',
  } satisfies Partial<CSSStyleDeclaration>);
  if (layer !== undefined) toast.style.zIndex = String(layer);
  document.body.appendChild(toast);
  // Toasts are neither queued nor merged: each one leaves on its own timer.
  setTimeout(() => toast.remove(), lifetimeMs);
  return toast;
}

/** Shows one transient message at the bottom of the window for 2.4 s. */
export function showToast(message: string, tone: ToastTone = 'info', layer?: number): HTMLElement {
  return show(message, tone, layer, TOAST_MS);
}

/** Tells the user that a feature is not ready yet (1.8 s). */
export function showWipToast(layer?: number): HTMLElement {
  return show(WIP_MESSAGE, 'info', layer, WIP_TOAST_MS);
}
