import { CircleAlert, Download, RotateCw, Sparkles, X } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { exit } from '../bridge/process';
import type { Update } from '../bridge/updater';
import { mergeClassNames } from '../shell/ui/mergeClassNames';
import {
  checkForUpdate,
  describeUpdateError,
  displayedNotes,
  formatBytes,
  installUpdate,
  isCheckDue,
  skipVersion,
  snoozeReminder,
  type UpdateCheckResult,
} from './updateService';

export type UpdateDialogState =
  | { phase: 'hidden' }
  | { phase: 'info'; title: string; message: string }
  | { phase: 'available'; update: Update; force: boolean }
  | { phase: 'downloading'; update: Update; force: boolean; percent: number; downloaded: number; total: number }
  | { phase: 'downloadError'; update: Update; force: boolean; message: string };

declare global {
  interface Window {
    __paxoluneCheckUpdate?: () => Promise<UpdateCheckResult>;
  }
}

const HOUR = 60 * 60 * 1000;
const TRIGGERS = {
  visibility: HOUR,
  online: 30 * 60 * 1000,
  interval: HOUR,
} as const;
const INTERVAL_MS = 6 * HOUR;

type TriggerSource = 'startup' | keyof typeof TRIGGERS;

const HIDDEN: UpdateDialogState = { phase: 'hidden' };

const PRIMARY =
  'inline-flex h-9 items-center gap-1 rounded-md bg-primary px-4 text-sm text-white hover:bg-primary-hover';
const PLAIN = 'inline-flex h-9 items-center rounded-md border border-line bg-white px-4 text-sm hover:bg-line2';
const TEXT_BUTTON = 'inline-flex h-9 items-center rounded-md px-3 text-sm text-muted hover:bg-line2';

export interface UpdateDialogProps {
  /** How long after mounting the first automatic check runs. */
  autoCheckDelay?: number;
}

/** Offers updates, shows the download and relaunches; mounted once at the root of the page. */
export function UpdateDialog({ autoCheckDelay = 5000 }: UpdateDialogProps) {
  const [state, setState] = useState<UpdateDialogState>(HIDDEN);
  const phaseRef = useRef(state.phase);
  phaseRef.current = state.phase;

  const handleResult = useCallback((result: UpdateCheckResult, manual: boolean) => {
    switch (result.kind) {
      case 'available':
        setState((current) => {
          if (!manual && (current.phase === 'downloading' || current.phase === 'downloadError')) return current;
          return { phase: 'available', update: result.update, force: result.forceUpdate };
        });
        break;
      case 'error':
        if (manual) setState({ phase: 'info', title: '检查更新失败', message: describeUpdateError(result.message) });
        else console.warn(`[update-dialog] silent_error msg=${result.message}`);
        break;
      case 'no-update':
        if (manual) setState({ phase: 'info', title: '已是最新版本', message: '你正在使用最新版本，无需更新。' });
        break;
      case 'skipped':
      case 'snoozed':
        break;
    }
  }, []);

  useEffect(() => {
    let alive = true;
    const runAutomatic = (source: TriggerSource) => {
      if (!alive) return;
      const phase = phaseRef.current;
      if (phase !== 'hidden' && phase !== 'info') {
        console.info(`[update-dialog] check_skipped source=${source} reason=dialog_open`);
        return;
      }
      if (source !== 'startup' && !isCheckDue(TRIGGERS[source])) {
        console.info(`[update-dialog] check_throttled source=${source}`);
        return;
      }
      console.info(`[update-dialog] check_run source=${source} manual=false`);
      void checkForUpdate({ manual: false }).then((result) => {
        if (alive) handleResult(result, false);
      });
    };
    const startup = window.setTimeout(() => runAutomatic('startup'), autoCheckDelay);
    const interval = window.setInterval(() => runAutomatic('interval'), INTERVAL_MS);
    const onVisibility = () => {
      if (document.visibilityState === 'visible') runAutomatic('visibility');
    };
    const onOnline = () => runAutomatic('online');
    document.addEventListener('visibilitychange', onVisibility);
    window.addEventListener('online', onOnline);

    const manualCheck = async () => {
      console.info('[update-dialog] check_run source=manual manual=true');
      const result = await checkForUpdate({ manual: true });
      if (alive) handleResult(result, true);
      return result;
    };
    window.__paxoluneCheckUpdate = manualCheck;
    return () => {
      alive = false;
      window.clearTimeout(startup);
      window.clearInterval(interval);
      document.removeEventListener('visibilitychange', onVisibility);
      window.removeEventListener('online', onOnline);
      if (window.__paxoluneCheckUpdate === manualCheck) delete window.__paxoluneCheckUpdate;
    };
  }, [autoCheckDelay, handleResult]);

  if (state.phase === 'hidden') return null;

  const force = 'force' in state && state.force;
  const locked = state.phase === 'downloading' || force;
  const hide = () => setState(HIDDEN);
  const snooze = () => {
    snoozeReminder();
    hide();
  };
  const dismiss = () => {
    if (locked) return;
    if (state.phase === 'info') hide();
    else snooze();
  };
  const onBackdrop = () => {
    if (!locked) snooze();
  };

  const startInstall = (update: Update, forced: boolean) => {
    setState({ phase: 'downloading', update, force: forced, percent: 0, downloaded: 0, total: 0 });
    installUpdate(update, (percent, downloaded, total) =>
      setState({ phase: 'downloading', update, force: forced, percent, downloaded, total }),
    ).catch((error: unknown) => {
      const message = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
      console.warn(`[update-dialog] download_failed msg=${message}`);
      setState({ phase: 'downloadError', update, force: forced, message: message ? describeUpdateError(message) : '更新失败，请稍后重试' });
    });
  };
  const quit = () => {
    void exit(0);
  };

  let title: string;
  switch (state.phase) {
    case 'info':
      title = state.title;
      break;
    case 'downloadError':
      title = '下载失败';
      break;
    case 'downloading':
      title = '正在下载新版本';
      break;
    case 'available':
      title = state.force ? `需要更新到 v${state.update.version}` : `禾萤 v${state.update.version} 已就绪`;
      break;
  }
  const warningIcon = state.phase === 'info' || state.phase === 'downloadError';

  return (
    <>
      <div data-testid="update-backdrop" className="animate-fade-in fixed inset-0 z-60 bg-black/30" onClick={onBackdrop} />
      <div className="pointer-events-none fixed inset-0 z-70 flex items-center justify-center px-4">
        <div
          role="dialog"
          aria-modal="true"
          aria-labelledby="update-dialog-title"
          className="animate-fade-in pointer-events-auto w-[420px] max-w-full rounded-2xl bg-white shadow-card-hover"
        >
          <div className="flex items-center justify-between border-b border-line px-5 py-4">
            <div className="flex items-center gap-2">
              {warningIcon ? <CircleAlert size={20} className="text-muted" /> : <Sparkles size={20} className="text-primary" />}
              <h2 id="update-dialog-title" className="text-base font-semibold">
                {title}
              </h2>
            </div>
            {locked ? null : (
              <button type="button" aria-label="关闭" onClick={dismiss} className="rounded p-1 hover:bg-line2">
                <X size={16} className="text-muted" />
              </button>
            )}
          </div>

          <div className="flex flex-col gap-3 px-5 py-4">
            {state.phase === 'info' ? <p className="text-sm text-muted-foreground">{state.message}</p> : null}
            {state.phase === 'downloadError' ? (
              <>
                <p className="text-sm text-ink">{state.message}</p>
                <p className="text-xs text-muted-foreground">请检查网络连接后点"重试"。</p>
              </>
            ) : null}
            {state.phase === 'available' ? <AvailableBody update={state.update} force={state.force} /> : null}
            {state.phase === 'downloading' ? (
              <>
                <p className="text-sm text-ink">
                  正在下载 v{state.update.version}{' '}
                  {state.total > 0 ? `（${formatBytes(state.downloaded)} / ${formatBytes(state.total)}）` : null}
                </p>
                <div className="h-2 overflow-hidden rounded-full bg-line2">
                  <div
                    role="progressbar"
                    aria-valuenow={state.percent}
                    aria-valuemin={0}
                    aria-valuemax={100}
                    className="h-full rounded-full bg-primary transition-[width] duration-150"
                    style={{ width: `${state.percent}%` }}
                  />
                </div>
                <p className="text-xs text-muted-foreground">下载完成会自动校验签名并重启，不要关闭应用。</p>
              </>
            ) : null}
          </div>

          <div className="flex flex-wrap items-center justify-end gap-2 border-t border-line px-5 py-3">
            {state.phase === 'info' ? (
              <button type="button" className={PRIMARY} onClick={hide}>
                好的
              </button>
            ) : null}
            {state.phase === 'downloadError' ? (
              <>
                {state.force ? (
                  <button type="button" className={PLAIN} onClick={quit}>
                    退出应用
                  </button>
                ) : (
                  <button type="button" className={PLAIN} onClick={hide}>
                    稍后再试
                  </button>
                )}
                <button type="button" className={PRIMARY} onClick={() => startInstall(state.update, state.force)}>
                  <RotateCw size={14} />
                  重试
                </button>
              </>
            ) : null}
            {state.phase === 'available' ? (
              <>
                {state.force ? (
                  <button type="button" className={PLAIN} onClick={quit}>
                    退出应用
                  </button>
                ) : (
                  <>
                    <button
                      type="button"
                      className={TEXT_BUTTON}
                      onClick={() => {
                        skipVersion(state.update.version);
                        hide();
                      }}
                    >
                      跳过此版本
                    </button>
                    <button type="button" className={PLAIN} onClick={snooze}>
                      稍后提醒
                    </button>
                  </>
                )}
                {state.update.installable === false ? null : (
                  <button type="button" className={PRIMARY} onClick={() => startInstall(state.update, state.force)}>
                    <Download size={14} />
                    更新并重启
                  </button>
                )}
              </>
            ) : null}
            {state.phase === 'downloading' ? (
              <>
                <span className="mr-auto flex items-center gap-1 text-xs text-muted-foreground">
                  <RotateCw size={12} className="animate-spin" />
                  {state.percent}%
                </span>
                {/* A download that hangs must never trap the parent: it can always be stopped. */}
                <button
                  type="button"
                  className={PLAIN}
                  onClick={() => void state.update.cancel().catch((error) => console.warn('[update-dialog] cancel_failed', error))}
                >
                  取消下载
                </button>
              </>
            ) : null}
          </div>
        </div>
      </div>
    </>
  );
}

function AvailableBody({ update, force }: { update: Update; force: boolean }) {
  const notes = displayedNotes(update.body);
  return (
    <>
      <p className="text-sm text-ink">
        {force ? '为保证功能正常，必须更新到此版本后才能继续使用。' : '下载完成后会自动重启应用，未保存的练习参数会丢失。'}
      </p>
      {update.installable === false ? (
        <p data-testid="update-by-package-manager" className="text-sm text-ink">
          此安装由系统的软件包管理器管理，请通过软件包管理器更新到 v{update.version}。
        </p>
      ) : null}
      {notes ? (
        <div
          data-testid="release-notes"
          className={mergeClassNames(
            'max-h-40 overflow-y-auto rounded-md bg-line2/40 px-3 py-2 text-xs leading-6 whitespace-pre-wrap text-muted-foreground',
          )}
        >
          {notes}
        </div>
      ) : null}
    </>
  );
}
