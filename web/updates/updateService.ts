// When and how the application looks for updates, and what the user chose about them: versions
// skipped, reminders snoozed for a day, releases that force themselves. One check runs at a time;
// a caller that arrives meanwhile shares its answer but judges it by its own kind (manual or not).
import { relaunch } from '../bridge/process';
import { check, type DownloadEvent, type Update } from '../bridge/updater';

export const STORAGE_KEYS = {
  skippedVersion: 'paxolune.updater.skipped_version',
  snoozedUntil: 'paxolune.updater.snoozed_until',
  lastCheckAt: 'paxolune.updater.last_check_at',
  lastError: 'paxolune.updater.last_error',
  lastErrorAt: 'paxolune.updater.last_error_at',
} as const;

export const SNOOZE_MS = 24 * 60 * 60 * 1000;

export type UpdateCheckResult =
  | { kind: 'no-update' }
  | { kind: 'skipped'; version: string }
  | { kind: 'snoozed'; version: string; until: number }
  | { kind: 'available'; update: Update; forceUpdate: boolean }
  | { kind: 'error'; message: string };

const FORCE_MARKER = '[force]';

/** A release forces itself when its notes, trimmed, begin with "[force]" (lower case only). */
export function isForcedRelease(notes: string | undefined): boolean {
  return (notes ?? '').trim().startsWith(FORCE_MARKER);
}

/** The notes as shown: a "[force]" at the very start (any case) and the blanks after it removed, then trimmed. */
export function displayedNotes(notes: string | undefined): string {
  return (notes ?? '').replace(/^\[force\]\s*/i, '').trim();
}

function read(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

function write(key: string, value: string): void {
  try {
    localStorage.setItem(key, value);
  } catch (error) {
    console.warn('[updater] storage_failed', key, error);
  }
}

function remove(key: string): void {
  try {
    localStorage.removeItem(key);
  } catch {
    // Nothing stored, nothing to remove.
  }
}

/** A stored time; anything that is not a finite number counts as absent. */
function readTime(key: string): number | null {
  const text = read(key);
  if (text === null || text.trim() === '') return null;
  const value = Number(text);
  return Number.isFinite(value) ? value : null;
}

export function getLastCheckAt(): number {
  return readTime(STORAGE_KEYS.lastCheckAt) ?? 0;
}

export function getLastCheckError(): { message: string; at: number } | null {
  const message = read(STORAGE_KEYS.lastError);
  if (message === null) return null;
  return { message, at: readTime(STORAGE_KEYS.lastErrorAt) ?? 0 };
}

export function isCheckDue(minIntervalMs: number): boolean {
  const last = getLastCheckAt();
  if (!last) return true;
  return Date.now() - last >= minIntervalMs;
}

export function skipVersion(version: string): void {
  write(STORAGE_KEYS.skippedVersion, version);
  remove(STORAGE_KEYS.snoozedUntil);
  console.info(`[updater] version_skipped version=${version}`);
}

export function snoozeReminder(): void {
  const until = Date.now() + SNOOZE_MS;
  write(STORAGE_KEYS.snoozedUntil, String(until));
  console.info(`[updater] reminder_snoozed until=${until}`);
}

function messageOf(error: unknown): string {
  if (error instanceof Error) return error.message || String(error);
  return String(error);
}

type PluginAnswer = { kind: 'none' } | { kind: 'update'; update: Update } | { kind: 'error'; message: string };

let running: Promise<PluginAnswer> | null = null;

function askPlugin(manual: boolean): Promise<PluginAnswer> {
  if (running) return running;
  console.info(`[updater] check_start manual=${manual}`);
  const current = (async (): Promise<PluginAnswer> => {
    try {
      const update = await check();
      remove(STORAGE_KEYS.lastError);
      remove(STORAGE_KEYS.lastErrorAt);
      if (!update) {
        console.info('[updater] check_done no_update');
        return { kind: 'none' };
      }
      console.info(`[updater] check_done available current=${update.currentVersion} latest=${update.version} date=${update.date ?? ''}`);
      return { kind: 'update', update };
    } catch (error) {
      const message = messageOf(error);
      console.error(`[updater] check_failed err=${message}`);
      write(STORAGE_KEYS.lastError, message);
      write(STORAGE_KEYS.lastErrorAt, String(Date.now()));
      return { kind: 'error', message };
    } finally {
      write(STORAGE_KEYS.lastCheckAt, String(Date.now()));
      running = null;
    }
  })();
  running = current;
  return current;
}

/**
 * Asks for a newer release; never throws. An automatic check keeps quiet about a skipped version
 * and during a snooze; a manual one, or a forced release, does not.
 */
export async function checkForUpdate(options: { manual?: boolean } = {}): Promise<UpdateCheckResult> {
  const manual = options.manual ?? false;
  const answer = await askPlugin(manual);
  if (answer.kind === 'none') return { kind: 'no-update' };
  if (answer.kind === 'error') return { kind: 'error', message: answer.message };
  const { update } = answer;
  const forceUpdate = isForcedRelease(update.body);
  if (!manual && !forceUpdate) {
    if (read(STORAGE_KEYS.skippedVersion) === update.version) {
      console.info(`[updater] check_done skipped version=${update.version}`);
      return { kind: 'skipped', version: update.version };
    }
    const until = readTime(STORAGE_KEYS.snoozedUntil);
    if (until !== null && until > Date.now()) {
      console.info(`[updater] check_done snoozed version=${update.version} until=${until}`);
      return { kind: 'snoozed', version: update.version, until };
    }
  }
  return { kind: 'available', update, forceUpdate };
}

export type ProgressReport = (percent: number, downloaded: number, total: number) => void;

/** Downloads, verifies and installs the update, then relaunches; throws the host's error. */
export async function installUpdate(update: Update, onProgress: ProgressReport): Promise<void> {
  console.info(`[updater] install_start version=${update.version}`);
  let downloaded = 0;
  let total = 0;
  await update.downloadAndInstall((event: DownloadEvent) => {
    switch (event.event) {
      case 'Started':
        total = event.data.contentLength ?? 0;
        console.info(`[updater] download_started total_bytes=${total}`);
        onProgress(0, 0, total);
        break;
      case 'Progress':
        downloaded += event.data.chunkLength;
        if (total > 0) onProgress(Math.min(100, Math.round((downloaded / total) * 100)), downloaded, total);
        break;
      case 'Finished':
        console.info(`[updater] download_finished bytes=${downloaded}`);
        onProgress(100, downloaded, total);
        break;
    }
  });
  console.info('[updater] install_done relaunching');
  remove(STORAGE_KEYS.skippedVersion);
  remove(STORAGE_KEYS.snoozedUntil);
  await relaunch();
}

/**
 * What a parent is told about a failed check or download. The host's own text names the step for
 * the log and About's detail line; the dialog says in plain words what happened and what to do.
 */
export function describeUpdateError(hostText: string): string {
  const text = hostText.toLowerCase();
  if (text.includes('was cancelled')) return '已取消下载。';
  if (text.includes('stalled')) return '下载停滞了：网络太慢或已断开，请稍后重试。';
  if (text.includes('took longer than')) return '下载时间太长，已停止，请稍后重试。';
  if (text.includes('package manager')) return '此安装由系统的软件包管理器管理，请通过软件包管理器更新。';
  if (/signature|signed|not newer|configured key/.test(text)) return '新版本没有通过安全校验，已停止安装，当前版本不受影响。';
  if (/could not be reached|could not connect|connection|resolve|network|timed out|download failed/.test(text))
    return '无法连接到更新服务器，请检查网络后重试。';
  if (/status code|http \d/.test(text)) return '更新服务器暂时不可用，请稍后再试。';
  if (/download is truncated|download is empty|longer than the announced|too large/.test(text)) return '下载的文件不完整，请检查网络后重试。';
  if (/larger than|manifest|not valid json|missing/.test(text)) return '更新服务器返回的信息不完整，请稍后再试。';
  if (/cannot install|cannot write|cannot replace|cannot make/.test(text)) return '新版本无法写入安装目录，当前版本不受影响。';
  return hostText && /[\u4e00-\u9fff]/.test(hostText) ? hostText : '更新失败，请稍后重试。';
}

export function formatBytes(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / (1024 * 1024)).toFixed(1)} MB`;
}
