// The printer list, its status labels and the stored printer preference. The preference is
// shown by the drawer and preselected by the picker; the printer of a desktop print itself is
// chosen in the system print dialog.

import { bridgeIo } from './bridgeIo';
import { PREFERRED_PRINTER_KEY, readSetting, writeSetting } from './settings';
import type { WorkspaceIo } from './workspaceIo';

/** One row of the host's printer list. */
export interface PrinterInfo {
  name: string;
  status: 'idle' | 'printing' | 'disabled' | 'unknown' | string;
  is_default: boolean;
}

export type PrinterStatusTone = 'emerald' | 'blue' | 'red' | 'amber';

export interface PrinterStatusLabel {
  label: string;
  tone: PrinterStatusTone;
}

const STATUS_LABELS: Record<string, PrinterStatusLabel> = {
  idle: { label: '可用', tone: 'emerald' },
  printing: { label: '正在打印', tone: 'blue' },
  disabled: { label: '离线 / 暂停', tone: 'red' },
};

const UNKNOWN_STATUS: PrinterStatusLabel = { label: '状态未知', tone: 'amber' };

export function printerStatusLabel(status: string): PrinterStatusLabel {
  return Object.hasOwn(STATUS_LABELS, status) ? STATUS_LABELS[status] : UNKNOWN_STATUS;
}

/** Why the picker is shown; every reason but "default" comes with a notice at its top. */
export type PrinterPickReason = 'default' | 'preferred-unavailable' | 'no-preference' | 'print-failed';

export interface PickNotice {
  tone: 'amber' | 'red';
  text: string;
}

export function pickReasonNotice(reason: PrinterPickReason, hint?: string | null): PickNotice | null {
  switch (reason) {
    case 'default':
      return null;
    case 'preferred-unavailable':
      return {
        tone: 'amber',
        text: hint ? `上次选的打印机「${hint}」当前不可用，换一个再试。` : '上次选的打印机当前不可用，换一个再试。',
      };
    case 'no-preference':
      return { tone: 'amber', text: '尚未选过打印机，或系统默认打印机不可用，请先选一台。' };
    case 'print-failed':
      return { tone: 'red', text: '刚才那次打印失败了，可能是打印机离线。换一台或检查打印机后重试。' };
  }
}

/** The stored printer name when it holds anything but blanks (returned as stored), else null. */
export function getPreferredPrinter(): string | null {
  const stored = readSetting(PREFERRED_PRINTER_KEY);
  return stored !== null && stored.trim() !== '' ? stored : null;
}

/** Stores a chosen printer; null (or an empty name) means the system default and removes the key. */
export function setPreferredPrinter(name: string | null): void {
  writeSetting(PREFERRED_PRINTER_KEY, name ? name : null);
}

function isPrinterRow(value: unknown): value is PrinterInfo {
  return typeof value === 'object' && value !== null && typeof (value as PrinterInfo).name === 'string';
}

/** The host's printers; the empty list outside the desktop host or when the host cannot list them. */
export async function listPrinters(io: WorkspaceIo = bridgeIo): Promise<PrinterInfo[]> {
  if (!io.isDesktop()) return [];
  try {
    const rows = await io.invoke<unknown>('list_printers');
    const printers = Array.isArray(rows)
      ? rows.filter(isPrinterRow).map((row) => ({
          name: row.name,
          status: typeof row.status === 'string' ? row.status : 'unknown',
          is_default: row.is_default === true,
        }))
      : [];
    console.info(`[printers] list count=${printers.length}`);
    return printers;
  } catch (error) {
    console.warn('[printers] list_printers failed', error);
    return [];
  }
}
