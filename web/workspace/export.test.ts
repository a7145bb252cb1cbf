import { beforeEach, describe, expect, it, vi } from 'vitest';
import { exportImages, exportPdf, saveImagesToFolder, savePdfWithDialog } from './export';
import { getPreferredExportFormat, setPreferredExportFormat } from './exportFormat';
import { EXPORT_FORMAT_KEY, LAST_SAVE_DIR_KEY } from './settings';
import { fakeHost, installMemoryStorage, type MemoryStorage } from '../testing/workspaceFakes';

const pdf = new Uint8Array([0x25, 0x50, 0x44, 0x46]);
let storage: MemoryStorage;

beforeEach(() => {
  storage = installMemoryStorage();
});

describe('preferred export format', () => {
  it.each([
    [null, 'pdf'],
    ['image', 'image'],
    ['pdf', 'pdf'],
    ['png', 'pdf'],
    ['Image', 'pdf'],
  ])('stored %j reads as %s', (stored, expected) => {
    if (stored !== null) storage.setItem(EXPORT_FORMAT_KEY, stored);
    expect(getPreferredExportFormat()).toBe(expected);
  });

  it('round-trips and falls back to pdf when storage is denied', () => {
    setPreferredExportFormat('image');
    expect(getPreferredExportFormat()).toBe('image');
    storage.failing = true;
    expect(() => setPreferredExportFormat('pdf')).not.toThrow();
    expect(getPreferredExportFormat()).toBe('pdf');
  });
});

describe('savePdfWithDialog', () => {
  function defaultPathOf(host: ReturnType<typeof fakeHost>): unknown {
    const dialog = host.calls.find((call) => call.name === 'saveDialog');
    return (dialog?.args[0] as { defaultPath?: string }).defaultPath;
  }

  it('starts in the last folder, writes the chosen file and remembers its folder', async () => {
    storage.setItem(LAST_SAVE_DIR_KEY, '/home/parent/Sheets');
    const host = fakeHost({ saveDialog: async () => '/home/parent/Desktop/口算.pdf' });
    expect(await savePdfWithDialog(pdf, 'arithmetic-1.pdf', host)).toBe(true);
    expect(defaultPathOf(host)).toBe('/home/parent/Sheets/arithmetic-1.pdf');
    const dialog = host.calls.find((call) => call.name === 'saveDialog');
    expect(dialog?.args[0]).toMatchObject({ filters: [{ name: 'PDF 文档', extensions: ['pdf'] }] });
    expect(host.calls.filter((call) => call.name === 'writeFile')).toEqual([
      { name: 'writeFile', args: ['/home/parent/Desktop/口算.pdf', 4] },
    ]);
    expect(storage.getItem(LAST_SAVE_DIR_KEY)).toBe('/home/parent/Desktop');
  });

  it('starts in the downloads folder, or with the bare name when that cannot be resolved', async () => {
    const withDownloads = fakeHost();
    await savePdfWithDialog(pdf, 'a.pdf', withDownloads);
    expect(defaultPathOf(withDownloads)).toBe('/home/parent/Downloads/a.pdf');

    const without = fakeHost({ downloadDir: () => Promise.reject('no downloads folder') });
    await savePdfWithDialog(pdf, 'a.pdf', without);
    expect(defaultPathOf(without)).toBe('a.pdf');
  });

  it('answers false and writes nothing when the dialog is cancelled', async () => {
    const host = fakeHost({ saveDialog: async () => null });
    expect(await savePdfWithDialog(pdf, 'a.pdf', host)).toBe(false);
    expect(host.calls.some((call) => call.name === 'writeFile')).toBe(false);
    expect(storage.getItem(LAST_SAVE_DIR_KEY)).toBeNull();
  });

  it.each([
    ['C:\\Users\\p\\Docs\\a.pdf', 'C:\\Users\\p\\Docs'],
    ['/home/p/a\\b.pdf', '/home/p'],
    ['a.pdf', '/old'],
    ['/a.pdf', '/old'],
  ])('a file saved as %j leaves %j as the remembered folder', async (chosen, remembered) => {
    storage.setItem(LAST_SAVE_DIR_KEY, '/old');
    const host = fakeHost({ saveDialog: async () => chosen });
    await savePdfWithDialog(pdf, 'a.pdf', host);
    expect(storage.getItem(LAST_SAVE_DIR_KEY)).toBe(remembered);
  });

  it('offers a safe name when the given one would leave the folder', async () => {
    const host = fakeHost();
    await savePdfWithDialog(pdf, '../春节/.年画.pdf', host);
    expect(defaultPathOf(host)).toBe('/home/parent/Downloads/___春节_.年画.pdf');
  });

  it('rejects when the write fails and keeps the remembered folder', async () => {
    storage.setItem(LAST_SAVE_DIR_KEY, '/old');
    const host = fakeHost({
      saveDialog: async () => '/mnt/full/a.pdf',
      writeFile: () => Promise.reject('plugin:fs|write_file: No space left on device'),
    });
    await expect(savePdfWithDialog(pdf, 'a.pdf', host)).rejects.toBe('plugin:fs|write_file: No space left on device');
    expect(storage.getItem(LAST_SAVE_DIR_KEY)).toBe('/old');
  });
});

describe('saveImagesToFolder', () => {
  const pages = (n: number) => Array.from({ length: n }, () => new Uint8Array([1, 2, 3]));

  it('writes every page under its padded name into the chosen folder', async () => {
    const host = fakeHost({ openFolderDialog: async () => '/home/parent/Pictures' });
    expect(await saveImagesToFolder(pages(10), 'arithmetic-7', host)).toBe('/home/parent/Pictures');
    const dialog = host.calls.find((call) => call.name === 'openFolderDialog');
    expect(dialog?.args[0]).toEqual({ title: '选择保存位置（共 10 张）', defaultPath: '/home/parent/Downloads' });
    const written = host.calls.filter((call) => call.name === 'writeFile').map((call) => call.args[0]);
    expect(written[0]).toBe('/home/parent/Pictures/arithmetic-7-01.png');
    expect(written[9]).toBe('/home/parent/Pictures/arithmetic-7-10.png');
    expect(written).toHaveLength(10);
    expect(storage.getItem(LAST_SAVE_DIR_KEY)).toBe('/home/parent/Pictures');
  });

  it('names a one-page export after the base name alone', async () => {
    storage.setItem(LAST_SAVE_DIR_KEY, '/home/parent/Sheets');
    const host = fakeHost({ openFolderDialog: async () => '/home/parent/Sheets' });
    await saveImagesToFolder(pages(1), 'sudoku-9', host);
    const dialog = host.calls.find((call) => call.name === 'openFolderDialog');
    expect(dialog?.args[0]).toMatchObject({ defaultPath: '/home/parent/Sheets' });
    expect(host.calls.filter((call) => call.name === 'writeFile').map((call) => call.args[0])).toEqual([
      '/home/parent/Sheets/sudoku-9.png',
    ]);
  });

  it('opens the dialog while the pages still render, naming their count, and writes them once rendered', async () => {
    let finish: (images: Uint8Array[]) => void = () => {};
    const rendering = new Promise<Uint8Array[]>((resolve) => (finish = resolve));
    let opened = false;
    const host = fakeHost({
      openFolderDialog: async () => {
        opened = true;
        return '/home/parent/Pictures';
      },
    });
    const saving = saveImagesToFolder(rendering, 'arithmetic-7', host, 4);
    await vi.waitFor(() => expect(opened).toBe(true));
    expect(host.calls.find((call) => call.name === 'openFolderDialog')?.args[0]).toMatchObject({ title: '选择保存位置（共 4 张）' });
    expect(host.calls.some((call) => call.name === 'writeFile')).toBe(false);
    finish(pages(4));
    expect(await saving).toBe('/home/parent/Pictures');
    expect(host.calls.filter((call) => call.name === 'writeFile')).toHaveLength(4);
  });

  it('answers null on cancel and keeps the remembered folder when a write fails part-way', async () => {
    expect(await saveImagesToFolder(pages(3), 'b', fakeHost())).toBeNull();
    const several = fakeHost({ openFolderDialog: async () => ['/a', '/b'] as unknown as string });
    expect(await saveImagesToFolder(pages(3), 'b', several)).toBeNull();
    expect(several.calls.some((call) => call.name === 'writeFile')).toBe(false);

    storage.setItem(LAST_SAVE_DIR_KEY, '/old');
    let writes = 0;
    const host = fakeHost({
      openFolderDialog: async () => '/new',
      writeFile: async () => {
        if (++writes === 2) throw 'plugin:fs|write_file: permission denied';
      },
    });
    await expect(saveImagesToFolder(pages(3), 'b', host)).rejects.toContain('permission denied');
    expect(host.calls.filter((call) => call.name === 'writeFile')).toHaveLength(2);
    expect(storage.getItem(LAST_SAVE_DIR_KEY)).toBe('/old');
  });
});

describe('exportPdf and exportImages in the desktop host', () => {
  it('go through the dialogs and report a cancel as false', async () => {
    expect(await exportPdf(pdf, 'a.pdf', fakeHost({ saveDialog: async () => '/x/a.pdf' }))).toBe(true);
    expect(await exportPdf(pdf, 'a.pdf', fakeHost())).toBe(false);
    expect(await exportImages([pdf], 'a', fakeHost({ openFolderDialog: async () => '/x' }))).toBe(true);
    expect(await exportImages([pdf], 'a', fakeHost())).toBe(false);
  });
});
