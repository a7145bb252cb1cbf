import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { DownloadEvent, Update } from '../bridge/updater';
import { formatRelativeTime } from './AboutDialog';
import {
  checkForUpdate,
  displayedNotes,
  formatBytes,
  getLastCheckAt,
  getLastCheckError,
  installUpdate,
  isCheckDue,
  isForcedRelease,
  skipVersion,
  snoozeReminder,
  STORAGE_KEYS,
} from './updateService';

const bridge = vi.hoisted(() => ({ check: vi.fn(), relaunch: vi.fn() }));
vi.mock('../bridge/updater', () => ({ check: bridge.check }));
vi.mock('../bridge/process', () => ({ relaunch: bridge.relaunch, exit: vi.fn() }));

function memoryStorage(): Storage {
  const values = new Map<string, string>();
  return {
    get length() {
      return values.size;
    },
    clear: () => values.clear(),
    getItem: (k) => values.get(k) ?? null,
    key: (i) => [...values.keys()][i] ?? null,
    removeItem: (k) => void values.delete(k),
    setItem: (k, v) => void values.set(k, String(v)),
  };
}

function fakeUpdate(version = '0.2.0', body = '修复若干问题', events: DownloadEvent[] = []): Update {
  return {
    rid: 1,
    currentVersion: '0.1.8',
    version,
    body,
    date: '2026-12-01',
    rawJson: {},
    downloadAndInstall: vi.fn(async (onEvent?: (e: DownloadEvent) => void) => events.forEach((e) => onEvent?.(e))),
  } as unknown as Update;
}

beforeEach(() => {
  vi.stubGlobal('localStorage', memoryStorage());
  bridge.check.mockReset();
  bridge.relaunch.mockReset().mockResolvedValue(undefined);
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

describe('forced releases and their notes', () => {
  it.each([
    ['[force] 必须更新', true, '必须更新'],
    ['  [force]\n必须更新', true, '[force]\n必须更新'], // forced, but the marker is not at the very start
    ['[FORCE] 大写', false, '大写'],
    ['修复 [force]', false, '修复 [force]'],
    ['', false, ''],
  ])('%j forced=%s shows %j', (notes, forced, shown) => {
    expect(isForcedRelease(notes)).toBe(forced);
    expect(displayedNotes(notes)).toBe(shown);
  });
});

describe('checkForUpdate', () => {
  it('keeps an automatic check quiet about a skipped or snoozed version, but never a manual one or a forced release', async () => {
    bridge.check.mockResolvedValue(fakeUpdate('0.2.0'));
    skipVersion('0.2.0');
    expect(await checkForUpdate()).toEqual({ kind: 'skipped', version: '0.2.0' });
    expect(await checkForUpdate({ manual: true })).toMatchObject({ kind: 'available', forceUpdate: false });

    bridge.check.mockResolvedValue(fakeUpdate('0.2.1'));
    expect((await checkForUpdate()).kind).toBe('available'); // a newer version than the skipped one
    snoozeReminder();
    const snoozed = await checkForUpdate();
    expect(snoozed).toMatchObject({ kind: 'snoozed', version: '0.2.1' });
    skipVersion('0.2.1');
    expect(localStorage.getItem(STORAGE_KEYS.snoozedUntil)).toBeNull(); // a skip ends the snooze
    expect(await checkForUpdate()).toEqual({ kind: 'skipped', version: '0.2.1' });

    bridge.check.mockResolvedValue(fakeUpdate('0.2.1', '[force] 安全修复'));
    expect(await checkForUpdate()).toMatchObject({ kind: 'available', forceUpdate: true });

    localStorage.setItem(STORAGE_KEYS.snoozedUntil, 'soon');
    bridge.check.mockResolvedValue(fakeUpdate('0.2.2'));
    expect((await checkForUpdate()).kind).toBe('available'); // a stored text that is no number is no snooze
  });

  it('runs one check at a time; a manual caller meanwhile shares the answer but judges it as manual', async () => {
    skipVersion('0.2.0');
    let answer!: (u: Update) => void;
    bridge.check.mockReturnValue(new Promise<Update>((r) => (answer = r)));
    const automatic = checkForUpdate();
    const manual = checkForUpdate({ manual: true });
    answer(fakeUpdate('0.2.0'));
    expect(await automatic).toEqual({ kind: 'skipped', version: '0.2.0' });
    expect(await manual).toMatchObject({ kind: 'available' });
    expect(bridge.check).toHaveBeenCalledTimes(1);
    bridge.check.mockResolvedValue(null);
    expect(await checkForUpdate()).toEqual({ kind: 'no-update' });
    expect(bridge.check).toHaveBeenCalledTimes(2);
  });

  it('stores a failure with its time, clears it on the next answer, and records every check', async () => {
    const before = Date.now();
    bridge.check.mockRejectedValue('plugin:updater|check: the update endpoint did not respond with a successful status code (HTTP 500)');
    expect(await checkForUpdate()).toEqual({
      kind: 'error',
      message: 'plugin:updater|check: the update endpoint did not respond with a successful status code (HTTP 500)',
    });
    expect(getLastCheckError()).toMatchObject({ message: expect.stringContaining('HTTP 500') });
    expect(getLastCheckError()!.at).toBeGreaterThanOrEqual(before);
    expect(getLastCheckAt()).toBeGreaterThanOrEqual(before);
    expect(isCheckDue(60_000)).toBe(false);

    bridge.check.mockRejectedValue(new Error('网络断开'));
    expect(await checkForUpdate({ manual: true })).toEqual({ kind: 'error', message: '网络断开' });
    bridge.check.mockResolvedValue(null);
    await checkForUpdate();
    expect(getLastCheckError()).toBeNull();
  });

  it('counts a last check that is absent or not a number as never checked', () => {
    expect(isCheckDue(3_600_000)).toBe(true);
    localStorage.setItem(STORAGE_KEYS.lastCheckAt, 'yesterday');
    expect(getLastCheckAt()).toBe(0);
    expect(isCheckDue(3_600_000)).toBe(true);
    localStorage.setItem(STORAGE_KEYS.lastCheckAt, String(Date.now() - 3_600_000));
    expect(isCheckDue(3_600_000)).toBe(true);
    expect(isCheckDue(7_200_000)).toBe(false);
  });
});

describe('installUpdate', () => {
  it('reports progress in the order of the events, then forgets skip and snooze and relaunches', async () => {
    localStorage.setItem(STORAGE_KEYS.skippedVersion, '0.1.9');
    localStorage.setItem(STORAGE_KEYS.snoozedUntil, String(Date.now() + 1000));
    const update = fakeUpdate('0.2.0', '', [
      { event: 'Started', data: { contentLength: 2000 } },
      { event: 'Progress', data: { chunkLength: 500 } },
      { event: 'Progress', data: { chunkLength: 1499 } },
      { event: 'Progress', data: { chunkLength: 1 } },
      { event: 'Finished' },
    ]);
    const reports: number[][] = [];
    await installUpdate(update, (...r) => reports.push(r));
    expect(reports).toEqual([
      [0, 0, 2000],
      [25, 500, 2000],
      [100, 1999, 2000],
      [100, 2000, 2000],
      [100, 2000, 2000],
    ]);
    expect(bridge.relaunch).toHaveBeenCalledTimes(1);
    expect(localStorage.getItem(STORAGE_KEYS.skippedVersion)).toBeNull();
    expect(localStorage.getItem(STORAGE_KEYS.snoozedUntil)).toBeNull();
  });

  it('keeps the bar at 0 without a known size, and neither forgets nor relaunches when the host refuses', async () => {
    const reports: number[][] = [];
    await installUpdate(
      fakeUpdate('0.2.0', '', [{ event: 'Started', data: {} }, { event: 'Progress', data: { chunkLength: 10 } }, { event: 'Finished' }]),
      (...r) => reports.push(r),
    );
    expect(reports).toEqual([
      [0, 0, 0],
      [100, 10, 0],
    ]);

    bridge.relaunch.mockClear();
    skipVersion('0.1.9');
    const refused = fakeUpdate();
    (refused.downloadAndInstall as ReturnType<typeof vi.fn>).mockRejectedValue('signature does not verify');
    await expect(installUpdate(refused, () => {})).rejects.toBe('signature does not verify');
    expect(bridge.relaunch).not.toHaveBeenCalled();
    expect(localStorage.getItem(STORAGE_KEYS.skippedVersion)).toBe('0.1.9');
  });
});

describe('texts', () => {
  it.each([
    [1023, '1023 B'],
    [1536, '1.5 KB'],
    [1_048_576, '1.0 MB'],
    [0, '0 B'],
  ])('formatBytes(%d) is %s', (bytes, text) => expect(formatBytes(bytes)).toBe(text));

  const now = 1_800_000_000_000;
  it.each([
    [0, '从未检查'],
    [NaN, '从未检查'],
    [now + 5_000, '刚刚'],
    [now - 59_000, '刚刚'],
    [now - 59 * 60_000, '59 分钟前'],
    [now - 60 * 60_000, '1 小时前'],
    [now - 23 * 3_600_000 - 59 * 60_000, '23 小时前'],
    [now - 48 * 3_600_000, '2 天前'],
  ])('formatRelativeTime(%d) is %s', (at, text) => expect(formatRelativeTime(at, now)).toBe(text));
});
