import { beforeEach, describe, expect, it, vi } from 'vitest';
import {
  getPreferredPrinter,
  listPrinters,
  pickReasonNotice,
  printerStatusLabel,
  setPreferredPrinter,
} from './printers';
import { PREFERRED_PRINTER_KEY } from './settings';
import { fakeHost, installMemoryStorage, type MemoryStorage } from '../testing/workspaceFakes';

let storage: MemoryStorage;
beforeEach(() => {
  storage = installMemoryStorage();
});

describe('preferred printer', () => {
  it.each([
    [null, null],
    ['', null],
    ['   ', null],
    ['PDF', 'PDF'],
    [' Office Laser ', ' Office Laser '],
  ])('stored %j reads as %j', (stored, expected) => {
    if (stored !== null) storage.setItem(PREFERRED_PRINTER_KEY, stored);
    expect(getPreferredPrinter()).toBe(expected);
  });

  it('stores a name and removes the key for the system default', () => {
    setPreferredPrinter('PDF');
    expect(storage.getItem(PREFERRED_PRINTER_KEY)).toBe('PDF');
    setPreferredPrinter(null);
    expect(storage.getItem(PREFERRED_PRINTER_KEY)).toBeNull();
  });

  it('reads nothing and stores nothing when storage is denied, without throwing', () => {
    storage.setItem(PREFERRED_PRINTER_KEY, 'PDF');
    storage.failing = true;
    expect(getPreferredPrinter()).toBeNull();
    expect(() => setPreferredPrinter('Other')).not.toThrow();
  });
});

describe('printer status labels', () => {
  it.each([
    ['idle', '可用', 'emerald'],
    ['printing', '正在打印', 'blue'],
    ['disabled', '离线 / 暂停', 'red'],
    ['unknown', '状态未知', 'amber'],
    ['stopped', '状态未知', 'amber'],
    ['toString', '状态未知', 'amber'],
  ])('%s → %s in %s', (status, label, tone) => {
    expect(printerStatusLabel(status)).toEqual({ label, tone });
  });
});

describe('pick reason notices', () => {
  it('names the printer in the unavailable notice when a hint is given', () => {
    expect(pickReasonNotice('default')).toBeNull();
    expect(pickReasonNotice('preferred-unavailable', '客厅打印机')).toEqual({
      tone: 'amber',
      text: '上次选的打印机「客厅打印机」当前不可用，换一个再试。',
    });
    expect(pickReasonNotice('preferred-unavailable')?.text).toBe('上次选的打印机当前不可用，换一个再试。');
    expect(pickReasonNotice('no-preference')?.tone).toBe('amber');
    expect(pickReasonNotice('print-failed')).toEqual({
      tone: 'red',
      text: '刚才那次打印失败了，可能是打印机离线。换一台或检查打印机后重试。',
    });
  });
});

describe('listPrinters', () => {
  it('answers the host’s rows', async () => {
    const rows = [
      { name: 'PDF', status: 'idle', is_default: true },
      { name: 'Office', status: 'disabled', is_default: false },
    ];
    const host = fakeHost({ commands: { list_printers: async () => rows } });
    expect(await listPrinters(host)).toEqual(rows);
  });

  it('answers the empty list outside the host and when the host fails, without rejecting', async () => {
    const browser = fakeHost({ desktop: false, commands: { list_printers: async () => [{ name: 'x' }] } });
    expect(await listPrinters(browser)).toEqual([]);
    expect(browser.calls).toEqual([]);

    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const failing = fakeHost({ commands: { list_printers: () => Promise.reject('lpstat failed: not found') } });
    expect(await listPrinters(failing)).toEqual([]);
    expect(warn).toHaveBeenCalledWith('[printers] list_printers failed', 'lpstat failed: not found');
    warn.mockRestore();
  });

  it('drops rows without a name rather than showing a blank option', async () => {
    const host = fakeHost({
      commands: { list_printers: async () => [{ status: 'idle' }, { name: 'PDF', is_default: 'yes' }, null] },
    });
    expect(await listPrinters(host)).toEqual([{ name: 'PDF', status: 'unknown', is_default: false }]);
  });
});
