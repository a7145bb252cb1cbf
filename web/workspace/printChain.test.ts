import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { printCopyName, printPdf } from './printChain';
import { fakeHost } from '../testing/workspaceFakes';

const pdf = new Uint8Array([0x25, 0x50, 0x44, 0x46]);
const copy = '/home/parent/.cache/paxolune/prints/paxolune-arithmetic-1.pdf';

beforeEach(() => {
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

/** The host calls that matter for the order of the chain. */
function steps(host: ReturnType<typeof fakeHost>): string[] {
  return host.calls.filter((call) => call.name !== 'appCacheDir').map((call) => call.name);
}

describe('printCopyName', () => {
  it.each([
    ['paxolune-arithmetic-1', 'paxolune-arithmetic-1.pdf'],
    ['paxolune-arithmetic-1.pdf', 'paxolune-arithmetic-1.pdf'],
    ['Sheet.PDF', 'Sheet.PDF.pdf'],
    ['../../../etc/cron.d/x', '___.._.._etc_cron.d_x.pdf'],
  ])('%s prints as %s', (name, expected) => {
    expect(printCopyName(name)).toBe(expected);
  });
});

describe('printPdf in the desktop host', () => {
  it('writes the copy under prints, then opens the print dialog with its path', async () => {
    const host = fakeHost({ commands: { print_pdf_native_dialog: async () => 'printed' } });
    expect(await printPdf(pdf, 'paxolune-arithmetic-1', {}, host)).toBe(true);
    expect(host.calls).toContainEqual({
      name: 'mkdir',
      args: ['/home/parent/.cache/paxolune/prints', { recursive: true }],
    });
    expect(steps(host)).toEqual(['mkdir', 'writeFile', 'print_pdf_native_dialog']);
    expect(host.calls.at(-1)?.args[0]).toEqual({ path: copy });
  });

  it('starts the dialog on the printer chosen in the picker, and on the default without one', async () => {
    const host = fakeHost({ commands: { print_pdf_native_dialog: async () => 'printed' } });
    await printPdf(pdf, 'paxolune-arithmetic-1', { printer: '书房打印机' }, host);
    expect(host.calls.at(-1)?.args[0]).toEqual({ path: copy, printer: '书房打印机' });
    await printPdf(pdf, 'paxolune-arithmetic-1', { printer: null }, host);
    expect(host.calls.at(-1)?.args[0]).toEqual({ path: copy });
  });

  it('answers false when the user cancels the dialog, and opens nothing else', async () => {
    const host = fakeHost({ commands: { print_pdf_native_dialog: async () => 'cancelled' } });
    expect(await printPdf(pdf, 'paxolune-arithmetic-1.pdf', {}, host)).toBe(false);
    expect(steps(host)).toEqual(['mkdir', 'writeFile', 'print_pdf_native_dialog']);
  });

  it('opens the copy in the default viewer when the dialog cannot be shown', async () => {
    const host = fakeHost({
      commands: {
        print_pdf_native_dialog: () => Promise.reject(`PDFDocument init failed path=${copy}`),
        open_pdf_external: async () => 'opened',
      },
    });
    expect(await printPdf(pdf, 'paxolune-arithmetic-1.pdf', {}, host)).toBe(true);
    expect(steps(host)).toEqual(['mkdir', 'writeFile', 'print_pdf_native_dialog', 'open_pdf_external']);
    expect(host.calls.at(-1)?.args[0]).toEqual({ path: copy });
    expect(console.warn).toHaveBeenCalledWith(
      '[exportTools] native print dialog failed path=%s err=%s, fallback to open_pdf_external',
      copy,
      `PDFDocument init failed path=${copy}`,
    );
  });

  it('reports a job that failed after the user confirmed it, instead of claiming it was sent', async () => {
    const host = fakeHost({
      commands: {
        print_pdf_native_dialog: () => Promise.reject('print failed: printer PDF is not accepting jobs'),
        open_pdf_external: async () => 'opened',
      },
    });
    await expect(printPdf(pdf, 'paxolune-arithmetic-1.pdf', {}, host)).rejects.toBe(
      'print failed: printer PDF is not accepting jobs',
    );
    expect(steps(host)).not.toContain('open_pdf_external');
  });

  it('goes on when the prints folder cannot be made (it usually exists)', async () => {
    const host = fakeHost({
      mkdir: () => Promise.reject('plugin:fs|mkdir: File exists'),
      commands: { print_pdf_native_dialog: async () => 'printed' },
    });
    expect(await printPdf(pdf, 'x.pdf', {}, host)).toBe(true);
  });
});
