import { PDFDocument } from 'pdf-lib';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GeneratorParams, WorksheetGenerator } from '../kit/generator';
import type { Template, Topic, TopicItem } from '../shell/api/records';
import { mergePdfs } from './pdfBulkTools';
import { highlightParts, moveActive } from './search';
import {
  initialSelection,
  itemBaseName,
  selectedEntries,
  toggleAll,
  topicBaseName,
  topicEntries,
  topicFooter,
  totalPages,
  type TopicEntry,
} from './topic';
import { runBulkOutput, runSingleOutput, type TopicOutputServices } from './topicOutput';

function template(code: string, status = 1): Template {
  return { id: 1, code, title: code, description: '', category: 'learn', icon: 'calculator', status, sort_order: 0, tags: [] };
}

const CATALOGUE = [template('arithmetic'), template('maze'), template('sudoku', 2), template('tracing')];

const ITEMS: TopicItem[] = [
  { id: 11, template_code: 'arithmetic', caption: '口算', recommended_params: '{"pages":2}' },
  { id: 12, template_code: 'no-such-sheet', caption: '未知', recommended_params: '{"count":3}' },
  { id: 13, template_code: 'maze', caption: '', recommended_params: '' },
  { id: 14, template_code: 'sudoku', caption: '数独', recommended_params: '{}' },
  { id: 15, template_code: 'tracing', caption: '描红', recommended_params: '{"pages":9999,"seed":"x"}' },
];

const TOPIC: Pick<Topic, 'slug' | 'title' | 'items'> = { slug: 'winter', title: '寒假/..练习', items: ITEMS };

beforeEach(() => {
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('topic items', () => {
  const entries = topicEntries(TOPIC, CATALOGUE);

  it('selects only items with a registered generator and an available template', () => {
    expect(entries.map((entry) => entry.usable)).toEqual([true, false, true, false, true]);
    expect([...initialSelection(entries)]).toEqual([11, 13, 15]);
    // An id of an unusable item in the set is never made.
    expect(selectedEntries(entries, new Set([15, 12, 14, 11])).map((entry) => entry.item.id)).toEqual([11, 15]);
  });

  it('brings recommended parameters into range without a new seed', () => {
    expect(entries[0].params).toMatchObject({ pages: 2, seed: 1 });
    const tracing = entries[4].params as GeneratorParams;
    expect(tracing.seed).toBe(entries[4].generator!.defaultParams.seed);
    expect(entries[4].generator!.getPageCount(tracing)).toBeLessThan(100);
    expect(entries[1].params).toEqual({ count: 3 });
  });

  it('selects all, and clears when all are selected', () => {
    expect([...toggleAll(entries, new Set([11]))]).toEqual([11, 13, 15]);
    expect([...toggleAll(entries, new Set([11, 13, 15]))]).toEqual([]);
    expect([...toggleAll(topicEntries({ items: [ITEMS[1]] }, CATALOGUE), new Set())]).toEqual([]);
  });

  it('adds the pages of readable counts only', () => {
    const counting = (count: number | (() => number)): TopicEntry => ({
      ...entries[0],
      generator: {
        ...entries[0].generator!,
        getPageCount: typeof count === 'function' ? count : () => count,
      } as WorksheetGenerator,
    });
    const throwing = counting(() => {
      throw new Error('bad');
    });
    expect(totalPages([counting(2.7), counting(Number.NaN), counting(-1), throwing, counting(3)])).toBe(5);
  });

  it('names files after the topic and item with nothing that leaves the folder', () => {
    expect(topicBaseName(TOPIC)).toBe('寒假_..练习');
    expect(itemBaseName(TOPIC, ITEMS[0])).toBe('寒假_..练习_口算');
    expect(itemBaseName({ title: '', slug: '..' }, { ...ITEMS[2], caption: '../../etc/x' })).toBe('___.._.._etc_x');
    expect(itemBaseName({ title: '', slug: 'w' }, ITEMS[2])).toBe('w_maze');
    expect(topicFooter({ title: '寒假', slug: 'w' }, 'https://api.example.cn:8443/x')).toEqual({
      title: '寒假 · 禾萤专题',
      brand: '禾萤 · api.example.cn',
    });
  });
});

describe('search helpers', () => {
  it.each([
    ['口算练习', '算练', { before: '口', match: '算练', after: '习' }],
    ['Maze 迷宫', ' maze ', { before: '', match: 'Maze', after: ' 迷宫' }],
    ['口算练习', '   ', null],
    ['口算练习', '迷宫', null],
  ])('splits %s around %s', (title, query, parts) => expect(highlightParts(title, query)).toEqual(parts));

  it('keeps the highlighted row inside the results', () => {
    expect(moveActive(2, 'ArrowDown', 3)).toBe(2);
    expect(moveActive(0, 'ArrowUp', 3)).toBe(0);
    expect(moveActive(0, 'ArrowDown', 0)).toBe(0);
    expect(moveActive(1, 'ArrowDown', 3)).toBe(2);
  });
});

/** A one-page document whose page width tells which item it came from. */
async function markedPdf(width: number, pages = 1): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  for (let i = 0; i < pages; i++) doc.addPage([width, 842]);
  return doc.save();
}

async function pageWidths(bytes: Uint8Array): Promise<number[]> {
  return (await PDFDocument.load(bytes)).getPages().map((page) => page.getWidth());
}

describe('bulk output', () => {
  function entry(id: number, make: () => Promise<Uint8Array>): TopicEntry {
    const generatePdf = vi.fn(make);
    return {
      item: { id, template_code: `code-${id}`, caption: id === 3 ? '' : `项目${id}` },
      template: template(`code-${id}`),
      generator: { code: `code-${id}`, generatePdf } as unknown as WorksheetGenerator,
      params: { seed: id },
      usable: true,
    };
  }
  const delayed = (ms: number, width: number, pages = 1) => () =>
    new Promise<Uint8Array>((resolve) => setTimeout(() => resolve(markedPdf(width, pages)), ms));

  function services(answer = true) {
    const fake = {
      exportPdf: vi.fn(async (_bytes: Uint8Array, _name: string) => answer),
      pdfToImages: vi.fn(async () => [new Uint8Array([1]), new Uint8Array([2])]),
      exportImages: vi.fn(async (_images: Uint8Array[], _name: string) => answer),
      printPdf: vi.fn(async (_bytes: Uint8Array, _name: string) => answer),
      showToast: vi.fn(),
      stampFooter: vi.fn(async (bytes: Uint8Array) => bytes),
    } satisfies TopicOutputServices;
    return fake;
  }
  const request = (kind: 'export' | 'print', format: 'pdf' | 'image' = 'pdf') => ({
    kind,
    topic: { slug: 'winter', title: '寒假' },
    format,
    options: { withAnswer: false },
  });

  it('merges in topic order, not the order of completion, and prints once', async () => {
    const fake = services();
    const items = [entry(1, delayed(60, 301, 2)), entry(2, delayed(0, 302)), entry(3, delayed(30, 303))];
    await runBulkOutput(request('print'), items, fake);
    expect(fake.printPdf).toHaveBeenCalledOnce();
    const [bytes, name] = fake.printPdf.mock.calls[0];
    expect(name).toBe('寒假.pdf');
    expect(await pageWidths(bytes)).toEqual([301, 301, 302, 303]);
    expect(fake.stampFooter).toHaveBeenCalledWith(expect.any(Uint8Array), { title: '寒假 · 禾萤专题', brand: expect.stringMatching(/^禾萤 · /) });
    expect(fake.showToast).not.toHaveBeenCalled();
  });

  it('skips failed items and says how many; cancelling says nothing', async () => {
    const items = [entry(1, delayed(0, 301)), entry(2, () => Promise.reject(new Error('boom'))), entry(3, delayed(0, 303))];
    const done = services();
    await runBulkOutput(request('export'), items, done);
    expect(await pageWidths(done.exportPdf.mock.calls[0][0])).toEqual([301, 303]);
    expect(done.showToast).toHaveBeenCalledExactlyOnceWith('已导出，1 项失败已跳过', 'warn');

    const cancelled = services(false);
    await runBulkOutput(request('export', 'image'), items, cancelled);
    expect(cancelled.exportImages).toHaveBeenCalledWith(expect.any(Array), '寒假');
    expect(cancelled.showToast).not.toHaveBeenCalled();
  });

  it('writes nothing when every item fails, naming up to three', async () => {
    const failing = (id: number) => entry(id, () => Promise.reject(new Error('x')));
    const fake = services();
    await runBulkOutput(request('print'), [failing(1), failing(2), failing(3), failing(4)], fake);
    expect(fake.printPdf).not.toHaveBeenCalled();
    expect(fake.showToast).toHaveBeenCalledExactlyOnceWith('生成全部失败：项目1, 项目2, code-3', 'error');
  });

  it('hands a single selected document on as it was made, then stamps it', async () => {
    const bytes = await markedPdf(333);
    expect(await mergePdfs([bytes])).toBe(bytes);
    await expect(mergePdfs([])).rejects.toThrow('mergePdfs: 空 buffer 列表');
    const fake = services();
    await runBulkOutput(request('export'), [entry(1, async () => bytes)], fake);
    expect(fake.stampFooter.mock.calls[0][0]).toBe(bytes);
  });

  it('exports one item under "<topic>_<item>" and reports its failure', async () => {
    const fake = services();
    await runSingleOutput(request('export', 'image'), entry(1, delayed(0, 301)), fake);
    expect(fake.exportImages).toHaveBeenCalledWith(expect.any(Array), '寒假_项目1');
    await runSingleOutput(request('print'), entry(2, () => Promise.reject(new Error('坏了'))), fake);
    expect(fake.showToast).toHaveBeenCalledExactlyOnceWith('打印失败：坏了', 'error');
  });
});
