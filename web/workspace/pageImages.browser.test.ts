import { PDFDocument, PageSizes, rgb } from 'pdf-lib';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { downloadBlob, downloadImages, exportImages, exportPdf } from './export';
import { pdfToImages } from './pdfToImages';
import { printPdf, printViaWindow } from './printChain';
import { fakeHost } from '../testing/workspaceFakes';

async function a4Pdf(pages: number): Promise<Uint8Array> {
  const pdf = await PDFDocument.create();
  for (let i = 0; i < pages; i++) {
    const page = pdf.addPage(PageSizes.A4);
    page.drawRectangle({ x: 100, y: 100, width: 200, height: 300, color: rgb(0.9, 0.1, 0.1) });
  }
  return pdf.save();
}

/** Width and height from a PNG's header. */
function pngSize(png: Uint8Array): [number, number] {
  const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
  return [view.getUint32(16), view.getUint32(20)];
}

/** Every download the page starts, with its file name and when it started. */
function captureDownloads() {
  const downloads: { name: string; type: string; at: number }[] = [];
  const blobs = new Map<string, Blob>();
  const createObjectURL = URL.createObjectURL.bind(URL);
  vi.spyOn(URL, 'createObjectURL').mockImplementation((blob: Blob | MediaSource) => {
    const url = createObjectURL(blob);
    if (blob instanceof Blob) blobs.set(url, blob);
    return url;
  });
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
    downloads.push({ name: this.download, type: blobs.get(this.href)?.type ?? '', at: performance.now() });
  });
  return downloads;
}

beforeEach(() => {
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  document.getElementById('px-print-zone')?.remove();
});

describe('pdfToImages', () => {
  it('renders every A4 page at three times its size and leaves the caller’s bytes usable', async () => {
    const bytes = await a4Pdf(2);
    const length = bytes.length;
    const progress: [number, number][] = [];
    const images = await pdfToImages(bytes, { onProgress: (page, total) => progress.push([page, total]) });
    expect(images).toHaveLength(2);
    expect(images.map(pngSize)).toEqual([
      [1786, 2526],
      [1786, 2526],
    ]);
    expect(progress).toEqual([
      [1, 2],
      [2, 2],
    ]);
    expect(bytes.length).toBe(length);
    expect(await PDFDocument.load(bytes)).toBeTruthy();
  });

  it('names the page that cannot be encoded', async () => {
    vi.spyOn(HTMLCanvasElement.prototype, 'toBlob').mockImplementation((callback) => callback(null));
    await expect(pdfToImages(await a4Pdf(1), { scale: 0.2 })).rejects.toThrow('第 1 页 toBlob 返回空');
  });
});

describe('browser downloads', () => {
  it('downloads one file under a safe name', () => {
    const downloads = captureDownloads();
    downloadBlob(new Uint8Array([1]), '../.secret.pdf');
    expect(downloads).toEqual([expect.objectContaining({ name: '___.secret.pdf', type: 'application/pdf' })]);
    expect(document.querySelector('a[download]')).toBeNull();
  });

  it('starts one PNG download per page, about 200 ms apart', async () => {
    const downloads = captureDownloads();
    const pages = [new Uint8Array([1]), new Uint8Array([2]), new Uint8Array([3])];
    expect(await exportImages(pages, 'arithmetic-5', fakeHost({ desktop: false }))).toBe(true);
    expect(downloads.map((d) => d.name)).toEqual(['arithmetic-5-1.png', 'arithmetic-5-2.png', 'arithmetic-5-3.png']);
    expect(downloads.every((d) => d.type === 'image/png')).toBe(true);
    const gaps = [downloads[1].at - downloads[0].at, downloads[2].at - downloads[1].at];
    for (const gap of gaps) expect(gap).toBeGreaterThanOrEqual(190);
  });

  it('exports a PDF as a download outside the desktop host', async () => {
    const downloads = captureDownloads();
    await expect(exportPdf(new Uint8Array([1]), 'a.pdf', fakeHost({ desktop: false }))).resolves.toBe(true);
    await downloadImages([new Uint8Array([1])], 'single');
    expect(downloads.map((d) => d.name)).toEqual(['a.pdf', 'single.png']);
  });
});

describe('printing through the web view', () => {
  it('shows the pages only to the printer and cleans up after printing', async () => {
    let zoneAtPrint: { images: number; style: boolean } | null = null;
    vi.spyOn(window, 'print').mockImplementation(() => {
      const zone = document.getElementById('px-print-zone');
      zoneAtPrint = { images: zone?.querySelectorAll('img').length ?? 0, style: !!document.getElementById('px-print-style') };
      expect(getComputedStyle(zone!).display).toBe('none');
      setTimeout(() => window.dispatchEvent(new Event('afterprint')), 10);
    });
    const pdf = await a4Pdf(3);
    const create = vi.spyOn(URL, 'createObjectURL');
    const revoke = vi.spyOn(URL, 'revokeObjectURL');
    expect(await printViaWindow(pdf, 'sheet.pdf')).toBe(true);
    expect(zoneAtPrint).toEqual({ images: 3, style: true });
    expect(document.getElementById('px-print-zone')).toBeNull();
    // Downloads of earlier tests revoke their own addresses on a timer, so compare by address.
    const pageUrls = create.mock.results.map((r) => r.value as string);
    expect(pageUrls).toHaveLength(3);
    const revoked = new Set(revoke.mock.calls.map(([url]) => url));
    for (const url of pageUrls) expect(revoked.has(url)).toBe(true);

    await printViaWindow(await a4Pdf(1), 'again.pdf');
    expect(document.querySelectorAll('#px-print-style')).toHaveLength(1);
  });

  it('answers after the wait limit but leaves the pages to a print still going on', async () => {
    vi.spyOn(window, 'print').mockImplementation(() => {});
    const started = performance.now();
    expect(await printViaWindow(await a4Pdf(1), 'sheet.pdf', { waitLimitMs: 150 })).toBe(true);
    expect(performance.now() - started).toBeGreaterThanOrEqual(140);
    // The dialog is still open: what it prints is laid out when the user confirms.
    expect(document.querySelectorAll('#px-print-zone img')).toHaveLength(1);
    window.dispatchEvent(new Event('afterprint'));
    expect(document.getElementById('px-print-zone')).toBeNull();

    // A print whose end is never heard gives way to the next one: one zone, the newer pages.
    expect(await printViaWindow(await a4Pdf(1), 'first.pdf', { waitLimitMs: 50 })).toBe(true);
    expect(await printViaWindow(await a4Pdf(2), 'second.pdf', { waitLimitMs: 50 })).toBe(true);
    expect(document.querySelectorAll('#px-print-zone')).toHaveLength(1);
    expect(document.querySelectorAll('#px-print-zone img')).toHaveLength(2);
    window.dispatchEvent(new Event('afterprint'));
    expect(document.getElementById('px-print-zone')).toBeNull();
  });

  it('finishes at once when the print function throws', async () => {
    vi.spyOn(window, 'print').mockImplementation(() => {
      throw new Error('printing is disabled');
    });
    expect(await printViaWindow(await a4Pdf(1), 'sheet.pdf')).toBe(true);
    expect(document.getElementById('px-print-zone')).toBeNull();
  });

  it('downloads the PDF when its pages cannot be rendered', async () => {
    const downloads = captureDownloads();
    const print = vi.spyOn(window, 'print').mockImplementation(() => {});
    expect(await printViaWindow(new Uint8Array([1, 2, 3]), 'paxolune-maze-1.pdf')).toBe(true);
    expect(print).not.toHaveBeenCalled();
    expect(downloads.map((d) => d.name)).toEqual(['paxolune-maze-1.pdf']);
  });

  it('is the last road of the desktop chain when the viewer cannot open the copy either', async () => {
    const print = vi.spyOn(window, 'print').mockImplementation(() => {
      setTimeout(() => window.dispatchEvent(new Event('afterprint')), 0);
    });
    const host = fakeHost({
      commands: {
        print_pdf_native_dialog: () => Promise.reject('PDFDocument init failed path=x'),
        open_pdf_external: () => Promise.reject('open exit code=Some(3): no viewer'),
      },
    });
    expect(await printPdf(await a4Pdf(1), 'paxolune-x', {}, host)).toBe(true);
    expect(print).toHaveBeenCalledOnce();

    const unwritable = fakeHost({ writeFile: () => Promise.reject('plugin:fs|write_file: denied') });
    expect(await printPdf(await a4Pdf(1), 'paxolune-x', {}, unwritable)).toBe(true);
    expect(unwritable.calls.map((call) => call.name)).not.toContain('print_pdf_native_dialog');
    expect(print).toHaveBeenCalledTimes(2);
  });
});
