import { RotateCw, TriangleAlert, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import { getVersion } from '../bridge/app';
import { BrandLogo } from '../shell/ui/BrandLogo';
import { describeUpdateError, getLastCheckAt, getLastCheckError } from './updateService';
import { useEscape } from '../shell/ui/useEscape';

const MINUTE = 60 * 1000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

/** How long ago a check ran, in the words the About dialog uses. */
export function formatRelativeTime(at: number | null | undefined, now = Date.now()): string {
  if (!at || !Number.isFinite(at)) return '从未检查';
  const passed = now - at;
  if (passed < MINUTE) return '刚刚';
  if (passed < HOUR) return `${Math.floor(passed / MINUTE)} 分钟前`;
  if (passed < DAY) return `${Math.floor(passed / HOUR)} 小时前`;
  return `${Math.floor(passed / DAY)} 天前`;
}

/** The product, the running version and the state of update checks, with a button to check by hand. */
export interface AboutDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

export function AboutDialog({ open, onOpenChange }: AboutDialogProps) {
  const [version, setVersion] = useState('');
  const [lastCheckAt, setLastCheckAt] = useState(0);
  const [lastError, setLastError] = useState<{ message: string; at: number } | null>(null);
  const [checking, setChecking] = useState(false);

  useEffect(() => {
    if (!open) return;
    let alive = true;
    // The one configured version, as the host reports it: never a copy kept in the page.
    getVersion().then(
      (text) => {
        if (alive) setVersion(text);
      },
      (error: unknown) => console.warn('[about] get_version_failed', error),
    );
    setLastCheckAt(getLastCheckAt());
    setLastError(getLastCheckError());
    return () => {
      alive = false;
    };
  }, [open]);

  useEscape(open, () => onOpenChange(false));

  if (!open) return null;

  const close = () => onOpenChange(false);
  const checkNow = async () => {
    setChecking(true);
    try {
      const handler = window.__paxoluneCheckUpdate;
      if (typeof handler !== 'function') console.warn('[about] check_handler_not_ready');
      else await handler();
    } catch (error) {
      console.warn('[about] check_failed', error);
    } finally {
      setChecking(false);
      close();
    }
  };

  return (
    <>
      <div data-testid="about-backdrop" className="animate-fade-in fixed inset-0 z-55 bg-black/30" onClick={close} />
      <div className="pointer-events-none fixed inset-0 z-58 flex items-center justify-center px-4">
        <div
          role="dialog"
          aria-modal="true"
          aria-labelledby="about-dialog-title"
          className="animate-fade-in pointer-events-auto w-[380px] max-w-full rounded-2xl bg-white shadow-card-hover"
        >
          <div className="flex items-center justify-between border-b border-line px-5 py-4">
            <h2 id="about-dialog-title" className="text-base font-semibold">
              关于禾萤
            </h2>
            <button type="button" aria-label="关闭" onClick={close} className="rounded p-1 hover:bg-line2">
              <X size={16} className="text-muted" />
            </button>
          </div>

          <div className="flex flex-col gap-4 p-5">
            <div className="flex flex-col items-center gap-2 pt-2">
              <BrandLogo size={48} />
              <div className="text-sm font-medium text-ink">禾萤</div>
              <div className="text-xs text-muted-foreground">画少，乐趣多</div>
            </div>
            <div className="flex flex-col gap-2 pt-1 text-sm">
              <div className="flex items-center justify-between">
                <span className="text-muted-foreground">当前版本</span>
                <span data-testid="about-version" className="font-mono text-ink">
                  {version ? `v${version}` : '—'}
                </span>
              </div>
              <div className="flex items-center justify-between">
                <span className="text-muted-foreground">上次检查更新</span>
                <span data-testid="about-last-check" className="text-ink">
                  {formatRelativeTime(lastCheckAt)}
                </span>
              </div>
            </div>
            {lastError ? (
              <div
                data-testid="about-last-error"
                className="flex rounded-md border border-[#FDE68A] bg-[#FFFBEB] px-3 py-2 text-xs"
              >
                <TriangleAlert size={14} className="mt-0.5 shrink-0 text-[#D97706]" />
                <div className="ml-2 flex min-w-0 flex-col gap-0.5">
                  <span className="text-[#92400E]">上次检查失败 · {formatRelativeTime(lastError.at)}</span>
                  <span className="leading-snug text-[#92400E]">{describeUpdateError(lastError.message)}</span>
                  <span className="font-mono leading-snug break-words text-[#B45309]/90">{lastError.message}</span>
                </div>
              </div>
            ) : null}
          </div>

          <div className="flex justify-end border-t border-line px-5 py-3">
            <button
              type="button"
              disabled={checking}
              onClick={() => void checkNow()}
              className="inline-flex h-9 items-center gap-1 rounded-md bg-primary px-4 text-sm text-white hover:bg-primary-hover disabled:opacity-60"
            >
              {checking ? (
                <>
                  <RotateCw size={14} className="animate-spin" />
                  检查中...
                </>
              ) : (
                '检查更新'
              )}
            </button>
          </div>
        </div>
      </div>
    </>
  );
}
