import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GenerateOptions, GeneratorParams, WorksheetGenerator } from '../kit/generator';
import { markIncompleteSheet } from '../kit/incompleteSheets';
import { generationOptions, progressText, runOutput, type OutputKind, type OutputRequest, type OutputServices } from './outputs';

const NOW = 1_765_950_000_000;

function generator(answerKey?: 'withAnswer' | 'withSolution') {
  const generatePdf = vi.fn(async (_params: GeneratorParams, _options: GenerateOptions) => new Uint8Array([1, 2, 3]));
  return {
    code: 'maze',
    title: '趣味迷宫',
    defaultParams: { seed: 1 },
    answerKey,
    getPageCount: () => 3,
    generatePdf,
  } as unknown as WorksheetGenerator & { generatePdf: typeof generatePdf };
}

interface Scripted {
  desktop?: boolean;
  save?: boolean;
  folder?: string | null;
  printed?: boolean | Error | string;
  pages?: number;
  history?: { code: number; msg?: string } | null;
  /** The parent's answer when asked about a sheet that lacks pictures. */
  takeIncomplete?: boolean;
}

function services(script: Scripted = {}) {
  const fake = {
    isDesktop: () => script.desktop ?? true,
    nowMs: () => NOW,
    today: () => '2026-12-17',
    savePdfWithDialog: vi.fn(async () => script.save ?? true),
    downloadBlob: vi.fn(),
    pdfToImages: vi.fn(async () => Array.from({ length: script.pages ?? 3 }, () => new Uint8Array([9]))),
    // Like the real one, the files are written once the pages are there.
    saveImagesToFolder: vi.fn(async (images: Uint8Array[] | Promise<Uint8Array[]>, _base: string, _pageCount: number) => {
      const folder = script.folder === undefined ? '/home/parent/Pictures' : script.folder;
      if (folder !== null) await images;
      return folder;
    }),
    downloadImages: vi.fn(async () => {}),
    printPdf: vi.fn(async () => {
      if (script.printed instanceof Error || typeof script.printed === 'string') throw script.printed;
      return script.printed ?? true;
    }),
    createHistory: vi.fn(async () => (script.history === undefined ? { code: 0 } : script.history)),
    showToast: vi.fn(),
    confirmIncomplete: vi.fn(async (_kind: OutputKind) => script.takeIncomplete ?? true),
  } satisfies OutputServices;
  return fake;
}

function request(kind: OutputKind, answer: boolean, gen = generator('withSolution')): OutputRequest {
  return {
    kind,
    answer,
    template: { title: '趣味迷宫（入门）' },
    generator: gen,
    params: { seed: 42, count: 3, withSolution: false },
    pageCount: 3,
    child: { name: '小明' },
    showPersonalization: true,
  };
}

beforeEach(() => {
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('history rules', () => {
  it.each(['export', 'export-image', 'print'] as const)(
    'a successful %s of the sheet writes one record with the plain parameters',
    async (kind) => {
      const fake = services();
      await runOutput(request(kind, false), fake);
      expect(fake.createHistory).toHaveBeenCalledExactlyOnceWith({
        template_code: 'maze',
        template_title: '趣味迷宫（入门）',
        params: JSON.stringify({ seed: 42, count: 3, withSolution: false }),
        page_count: 3,
      });
    },
  );

  it.each(['export', 'export-image', 'print'] as const)('the answer version of %s writes none', async (kind) => {
    const fake = services();
    const gen = generator('withSolution');
    await runOutput(request(kind, true, gen), fake);
    expect(fake.createHistory).not.toHaveBeenCalled();
    expect(gen.generatePdf.mock.calls[0][0]).toMatchObject({ withSolution: true, seed: 42 });
  });

  it.each(['export', 'export-image', 'print'] as const)(
    'parameters that already ask for the answer version make a %s of the answer version, never recorded',
    async (kind) => {
      const fake = services();
      const gen = generator('withSolution');
      await runOutput({ ...request(kind, false, gen), params: { seed: 42, count: 3, withSolution: true } }, fake);
      expect(fake.createHistory).not.toHaveBeenCalled();
      expect(gen.generatePdf.mock.calls[0][1]).toMatchObject({ withAnswer: true });
      const name = (fake.savePdfWithDialog.mock.calls[0] ?? fake.saveImagesToFolder.mock.calls[0] ?? fake.printPdf.mock.calls[0]) as unknown[];
      expect(name[1]).toContain('maze-answer-');
    },
  );

  it.each([
    ['export', { save: false }],
    ['export-image', { folder: null }],
    ['print', { printed: false }],
  ] as const)('a cancelled %s ends silently without a record', async (kind, script) => {
    const fake = services(script);
    await runOutput(request(kind, false), fake);
    expect(fake.createHistory).not.toHaveBeenCalled();
    expect(fake.showToast).not.toHaveBeenCalled();
  });

  it.each([
    ['export', '导出失败：disk full'],
    ['export-image', '导出图片失败：disk full'],
    ['print', '打印失败：disk full'],
  ] as const)('a failed %s shows its error and writes no record', async (kind, message) => {
    const fake = services();
    fake.savePdfWithDialog.mockRejectedValue('disk full');
    fake.saveImagesToFolder.mockRejectedValue(new Error('disk full'));
    fake.printPdf.mockRejectedValue('disk full');
    await runOutput(request(kind, false), fake);
    expect(fake.showToast).toHaveBeenCalledExactlyOnceWith(message, 'error');
    expect(fake.createHistory).not.toHaveBeenCalled();
  });

  it.each(['export', 'export-image', 'print'] as const)('a %s of a sheet with a failed picture asks, is delivered when taken, but not recorded', async (kind) => {
    const fake = services({ takeIncomplete: true });
    const gen = generator('withSolution');
    gen.generatePdf.mockImplementation(async () => markIncompleteSheet(new Uint8Array([1, 2, 3])));
    await runOutput(request(kind, false, gen), fake);
    expect(fake.confirmIncomplete).toHaveBeenCalledExactlyOnceWith(kind);
    const delivered = { export: fake.savePdfWithDialog, 'export-image': fake.saveImagesToFolder, print: fake.printPdf }[kind];
    expect(delivered).toHaveBeenCalledOnce();
    expect(fake.createHistory).not.toHaveBeenCalled();
    expect(fake.showToast).not.toHaveBeenCalledWith(expect.anything(), 'error');
    expect(console.warn).toHaveBeenCalledWith('[drawer] history_skipped_incomplete code=maze');
  });

  it.each(['export', 'export-image', 'print'] as const)('a %s of a sheet with a failed picture the parent declines writes and prints nothing', async (kind) => {
    const fake = services({ takeIncomplete: false });
    const gen = generator('withSolution');
    gen.generatePdf.mockImplementation(async () => markIncompleteSheet(new Uint8Array([1, 2, 3])));
    await runOutput(request(kind, false, gen), fake);
    expect(fake.savePdfWithDialog).not.toHaveBeenCalled();
    expect(fake.printPdf).not.toHaveBeenCalled();
    expect(fake.pdfToImages).not.toHaveBeenCalled();
    expect(fake.createHistory).not.toHaveBeenCalled();
    expect(fake.showToast).not.toHaveBeenCalled();
    expect(console.info).toHaveBeenCalledWith('[drawer] incomplete_declined code=maze');
  });

  it('a whole sheet goes out without asking', async () => {
    const fake = services();
    await runOutput(request('print', false), fake);
    expect(fake.confirmIncomplete).not.toHaveBeenCalled();
    expect(fake.printPdf).toHaveBeenCalledOnce();
  });

  it('a refused or missing history reply is only logged; the user still sees the success', async () => {
    const refused = services({ history: { code: 500, msg: '数据库忙' } });
    await runOutput(request('print', false), refused);
    expect(refused.showToast).toHaveBeenCalledExactlyOnceWith('已发送到打印机');
    expect(console.warn).toHaveBeenCalledWith('[drawer] history_report_failed code=500 msg=数据库忙');

    const missing = services({ history: null });
    await runOutput(request('print', false), missing);
    expect(missing.showToast).toHaveBeenCalledExactlyOnceWith('已发送到打印机');
  });
});

describe('outputs', () => {
  it('saves the PDF through the dialog in the desktop host and downloads it in a browser', async () => {
    const desktop = services();
    await runOutput(request('export', false), desktop);
    expect(desktop.savePdfWithDialog).toHaveBeenCalledWith(expect.any(Uint8Array), `maze-${NOW}.pdf`);
    expect(desktop.showToast).not.toHaveBeenCalled();

    const browser = services({ desktop: false });
    await runOutput(request('export', true), browser);
    expect(browser.downloadBlob).toHaveBeenCalledWith(expect.any(Uint8Array), `maze-answer-${NOW}.pdf`);
    expect(browser.savePdfWithDialog).not.toHaveBeenCalled();
  });

  it.each([
    [1, '已保存 1 张图片'],
    [5, '已保存 5 张图片到所选目录'],
  ])('renders %i page(s) at three times the page size and says where they went', async (pages, message) => {
    const fake = services({ pages });
    await runOutput(request('export-image', false), fake);
    expect(fake.pdfToImages).toHaveBeenCalledWith(expect.any(Uint8Array), expect.objectContaining({ scale: 3 }));
    expect(fake.saveImagesToFolder).toHaveBeenCalledWith(expect.any(Promise), `maze-${NOW}`, 3);
    expect(await fake.saveImagesToFolder.mock.calls[0][0]).toHaveLength(pages);
    expect(fake.showToast).toHaveBeenCalledExactlyOnceWith(message);
  });

  it('asks for the folder at once and renders the pages while the parent chooses', async () => {
    let finishRendering: (pages: Uint8Array<ArrayBuffer>[]) => void = () => {};
    const fake = services();
    fake.pdfToImages.mockImplementation(() => new Promise<Uint8Array<ArrayBuffer>[]>((resolve) => (finishRendering = resolve)));
    let dialogOpenedWhileRendering = false;
    fake.saveImagesToFolder.mockImplementation(async (images) => {
      dialogOpenedWhileRendering = true;
      await images;
      return '/home/parent/Pictures';
    });
    const running = runOutput(request('export-image', false), fake);
    await vi.waitFor(() => expect(dialogOpenedWhileRendering).toBe(true));
    await vi.waitFor(() => expect(fake.pdfToImages).toHaveBeenCalled());
    expect(fake.showToast).not.toHaveBeenCalled();
    finishRendering([new Uint8Array([9]), new Uint8Array([9])]);
    await running;
    expect(fake.showToast).toHaveBeenCalledExactlyOnceWith('已保存 2 张图片到所选目录');
  });

  it('a folder dialog cancelled while the pages render ends silently, whatever the rendering does later', async () => {
    const fake = services({ folder: null });
    fake.pdfToImages.mockImplementation(() => new Promise((_resolve, reject) => setTimeout(() => reject(new Error('late failure')), 10)));
    await runOutput(request('export-image', false), fake);
    await new Promise((resolve) => setTimeout(resolve, 30));
    expect(fake.showToast).not.toHaveBeenCalled();
    expect(fake.createHistory).not.toHaveBeenCalled();
  });

  it('reports where a PNG export stands: generating, then pages rendered of pages', async () => {
    const fake: OutputServices = {
      ...services(),
      pdfToImages: async (_bytes, options) => {
        for (let page = 1; page <= 3; page++) options.onProgress?.(page, 3);
        return [new Uint8Array([9]), new Uint8Array([9]), new Uint8Array([9])];
      },
    };
    const seen: string[] = [];
    await runOutput({ ...request('export-image', false), onProgress: (progress) => seen.push(progressText(progress)) }, fake);
    expect(seen).toEqual(['正在生成…', '已渲染 0 / 3 页', '已渲染 1 / 3 页', '已渲染 2 / 3 页', '已渲染 3 / 3 页']);
  });

  it('prints the answer version under its own copy name with its own message', async () => {
    const fake = services();
    await runOutput(request('print', true), fake);
    expect(fake.printPdf).toHaveBeenCalledWith(expect.any(Uint8Array), `paxolune-maze-answer-${NOW}.pdf`, undefined);
    expect(fake.showToast).toHaveBeenCalledExactlyOnceWith('已发送答案版到打印机');
  });

  it.each([
    ['export', 'savePdfWithDialog', `maze-${NOW}.pdf`],
    ['export-image', 'saveImagesToFolder', `maze-${NOW}`],
    ['print', 'printPdf', `paxolune-maze-${NOW}.pdf`],
  ] as const)('names the %s after the time it started, not the end of a slow generation', async (kind, call, name) => {
    let clock = NOW;
    const gen = generator();
    gen.generatePdf.mockImplementation(async () => {
      clock += 4_000;
      return new Uint8Array([1]);
    });
    const fake = { ...services(), nowMs: () => clock };
    await runOutput(request(kind, false, gen), fake);
    expect((fake[call].mock.calls[0] as unknown[])[1]).toBe(name);
  });

  it('stamps the child’s name and today’s date, and only when there is a child', async () => {
    const gen = generator('withSolution');
    await runOutput({ ...request('export', false, gen), showPersonalization: false }, services());
    expect(gen.generatePdf.mock.calls[0][1]).toEqual({
      withAnswer: false,
      personalization: { name: '小明', date: '2026-12-17' },
      showPersonalization: false,
    });
    expect(generationOptions(true, null, true, '2026-12-17')).toEqual({ withAnswer: true });
  });

  it('shows the generator’s own error when the sheet cannot be made', async () => {
    const gen = generator();
    gen.generatePdf.mockRejectedValue(new Error('PDF writer failed'));
    const fake = services();
    await runOutput(request('export', false, gen), fake);
    expect(fake.showToast).toHaveBeenCalledExactlyOnceWith('导出失败：PDF writer failed', 'error');
    expect(console.error).toHaveBeenCalledWith('[drawer] export_pdf_failed', expect.any(Error));
  });
});
