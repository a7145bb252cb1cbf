import { PDFDocument } from 'pdf-lib';
import { act } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Favorite, HistoryEntry, Template, Topic } from '../shell/api/records';
import { useChildStore } from '../shell/children/childStore';
import { useTemplateStore } from '../shell/templates/templateStore';
import { buttonWith, click, installFakeHost, mount, until, type Mounted } from '../testing/mountInBrowser';
import { typeInto } from '../testing/render';
import { PREFERRED_PRINTER_KEY } from '../workspace/settings';
import { FavoritesPage } from './FavoritesPage';
import { HistoryPage } from './HistoryPage';
import { Spotlight } from './Spotlight';
import { TopicPage } from './TopicPage';

const service = vi.hoisted(() => ({
  listTemplates: vi.fn(),
  listHistory: vi.fn(),
  deleteHistory: vi.fn(),
  listFavorites: vi.fn(),
  removeFavorite: vi.fn(),
  addFavorite: vi.fn(),
  createHistory: vi.fn(),
  getTopic: vi.fn(),
}));
vi.mock('../shell/api/endpoints', async (original) => ({ ...(await original<object>()), ...service }));

const toasts = vi.hoisted(() => ({ showToast: vi.fn(), showWipToast: vi.fn() }));
vi.mock('../shell/ui/toast', () => toasts);

function template(fields: Partial<Template>): Template {
  return {
    id: 1,
    code: 'arithmetic',
    title: '口算练习',
    description: '加减乘口算题',
    category: 'learn',
    icon: 'calculator',
    status: 1,
    sort_order: 10,
    tags: ['口算', '数学'],
    ...fields,
  };
}

const CATALOGUE: Template[] = [
  template({ id: 1 }),
  template({ id: 2, code: 'maze', title: '趣味迷宫', description: '从入口走到出口', category: 'puzzle', sort_order: 20, tags: ['迷宫'] }),
  template({ id: 3, code: 'sudoku', title: '儿童数独', description: '四宫数独', category: 'puzzle', sort_order: 30, tags: ['数学'] }),
  template({ id: 4, code: 'story-cards', title: '故事接龙卡', description: '看图编故事', category: 'story', status: 2, sort_order: 5, tags: [] }),
  template({ id: 5, code: 'hidden', title: '隐藏的口算', status: 0, sort_order: 1 }),
];

const ok = <T,>(data: T) => ({ code: 0, msg: 'ok', data });

let mounted: Mounted | null = null;
let host: ReturnType<typeof installFakeHost> | null = null;
let router: ReturnType<typeof createMemoryRouter> | null = null;
const downloads: { name: string; blob: Blob }[] = [];

async function show(path: string, element: React.ReactNode, pattern: string): Promise<HTMLElement> {
  router = createMemoryRouter(
    [
      { path: pattern, element },
      { path: '*', element: <p>elsewhere</p> },
    ],
    { initialEntries: [path] },
  );
  mounted = await mount(<RouterProvider router={router} />);
  return mounted.container;
}

const text = () => document.body.textContent ?? '';

beforeEach(() => {
  localStorage.clear();
  downloads.length = 0;
  useTemplateStore.setState({ templates: [], loaded: false, loadedAt: 0, loading: false });
  useChildStore.setState({ current: null });
  service.listTemplates.mockResolvedValue(ok({ list: CATALOGUE }));
  service.listHistory.mockResolvedValue(ok({ list: [], total: 0 }));
  service.listFavorites.mockResolvedValue(ok({ list: [] }));
  service.removeFavorite.mockResolvedValue(ok(null));
  service.deleteHistory.mockResolvedValue(ok(null));
  service.addFavorite.mockResolvedValue(ok(null));
  service.createHistory.mockResolvedValue(ok(null));
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  let lastBlob: Blob | null = null;
  const createObjectURL = URL.createObjectURL.bind(URL);
  vi.spyOn(URL, 'createObjectURL').mockImplementation((blob) => {
    lastBlob = blob as Blob;
    return createObjectURL(blob as Blob);
  });
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
    downloads.push({ name: this.download, blob: lastBlob! });
  });
});

afterEach(async () => {
  await mounted?.unmount();
  mounted = null;
  router = null;
  host?.remove();
  host = null;
  delete window.webkit;
  vi.clearAllMocks();
  vi.restoreAllMocks();
});

describe('Spotlight', () => {
  const input = () => document.querySelector<HTMLInputElement>('input[aria-label="搜索"]')!;
  const rows = () => [...document.querySelectorAll<HTMLButtonElement>('[role=listbox] button[data-template-code]')];
  const codes = () => rows().map((row) => row.dataset.templateCode);
  const activeCode = () => rows().find((row) => row.getAttribute('aria-selected') === 'true')?.dataset.templateCode;
  const key = (target: Element, name: string, extra: KeyboardEventInit = {}) =>
    act(async () => {
      target.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true, ...extra }));
    });

  async function showSpotlight() {
    const page = await show('/', <Spotlight />, '/');
    await until(() => expect(useTemplateStore.getState().loaded).toBe(true));
    return page;
  }

  it('opens with Ctrl+K, offers the categories while empty, and leads to a category', async () => {
    await showSpotlight();
    await key(document.body, 'k', { ctrlKey: true });
    expect(document.activeElement).toBe(input());
    expect(text()).toContain('快捷分类');
    // The key as a Linux keyboard names it.
    expect(text()).toContain('按 Ctrl+K 随时唤起搜索');
    expect(text()).not.toContain('⌘');
    await typeInto(input(), '   ');
    expect(text()).toContain('快捷分类');
    await click(buttonWith(document.body, '益智游戏'));
    expect(router!.state.location.pathname).toBe('/category/puzzle');
  });

  it('ranks, highlights, moves with the arrows and opens the chosen template’s drawer', async () => {
    await showSpotlight();
    await act(async () => input().focus());
    await typeInto(input(), '数学');
    // Tags and the word in the title rank above a description; never a hidden template.
    expect(codes()).toEqual(['arithmetic', 'sudoku']);
    expect(text()).toContain('模板 (2)');
    expect(rows()[0].textContent).toContain('命中标签');

    await typeInto(input(), '算练');
    await typeInto(input(), '口算');
    expect(codes()).toEqual(['arithmetic']);
    expect(rows()[0].querySelector('mark')?.textContent).toBe('口算');

    await typeInto(input(), '数');
    // A title match outranks a tag match.
    expect(codes()).toEqual(['sudoku', 'arithmetic']);
    expect(activeCode()).toBe('sudoku');
    await key(input(), 'ArrowUp');
    expect(activeCode()).toBe('sudoku');
    await key(input(), 'ArrowDown');
    await key(input(), 'ArrowDown');
    await key(input(), 'ArrowDown');
    expect(activeCode()).toBe(codes().at(-1));
    await key(input(), 'Enter');
    expect(vi.mocked(console.info)).toHaveBeenCalledWith('[spotlight] open_generator code=arithmetic');
    expect(text()).toContain('参数化生成 · 无限题库');
    expect(input().value).toBe('');
  });

  it('shows templates in development only on request, and keeps the palette when one is chosen', async () => {
    await showSpotlight();
    await act(async () => input().focus());
    await typeInto(input(), '故事');
    expect(text()).toContain('没找到「故事」相关的模板');
    await click(buttonWith(document.querySelector('[role=listbox]')!, '也显示规划中'));
    expect(codes()).toEqual(['story-cards']);
    expect(rows()[0].textContent).toContain('开发中');
    await click(rows()[0]);
    expect(toasts.showWipToast).toHaveBeenCalledWith(80);
    expect(input().value).toBe('故事');
    expect(codes()).toEqual(['story-cards']);
  });

  it('recomputes when the catalogue changes content but not length', async () => {
    await showSpotlight();
    await act(async () => input().focus());
    await typeInto(input(), '迷宫');
    expect(codes()).toEqual(['maze']);
    const renamed = CATALOGUE.map((entry) => (entry.code === 'maze' ? { ...entry, title: '森林小路', tags: [] } : entry));
    await act(async () => useTemplateStore.setState({ templates: renamed }));
    expect(codes()).toEqual([]);
    expect(text()).toContain('没找到「迷宫」相关的模板');
  });

  it('scrolls the list with the highlight, so Enter opens what the parent sees', async () => {
    const many = Array.from({ length: 30 }, (_, i) =>
      template({ id: 100 + i, code: `arithmetic-${i}`, title: `口算 ${i + 1}`, sort_order: i }),
    );
    await showSpotlight();
    await act(async () => useTemplateStore.setState({ templates: many }));
    await act(async () => input().focus());
    await typeInto(input(), '口算');
    const listbox = document.querySelector<HTMLElement>('[role=listbox]')!;
    // The page's style sheet is not loaded here: cap the list's height as the palette's own does.
    Object.assign(listbox.style, { maxHeight: `${listbox.scrollHeight / 2}px`, overflowY: 'auto' });
    expect(listbox.scrollHeight).toBeGreaterThan(listbox.clientHeight); // the last rows start out of sight
    for (let i = 0; i < rows().length - 1; i++) await key(input(), 'ArrowDown');
    expect(activeCode()).toBe(codes().at(-1));
    const list = listbox.getBoundingClientRect();
    const highlighted = rows().find((row) => row.getAttribute('aria-selected') === 'true')!.getBoundingClientRect();
    expect(highlighted.top).toBeGreaterThanOrEqual(list.top);
    expect(highlighted.bottom).toBeLessThanOrEqual(list.bottom);
  });

  it('is out of reach while a drawer is open, and Escape closes the drawer', async () => {
    await showSpotlight();
    await act(async () => input().focus());
    await typeInto(input(), '口算');
    await key(input(), 'Enter');
    expect(text()).toContain('参数化生成 · 无限题库');
    await key(document.body, 'k', { ctrlKey: true });
    expect(document.activeElement).not.toBe(input());
    expect(document.querySelector('[role=listbox]')).toBeNull();
    await key(document.body, 'Escape');
    expect(document.querySelector('[role=dialog]')).toBeNull();
    await key(document.body, 'k', { ctrlKey: true });
    expect(document.activeElement).toBe(input());
  });

  it('clears on Escape, then closes; Enter without results does nothing', async () => {
    await showSpotlight();
    await act(async () => input().focus());
    await typeInto(input(), 'zzz');
    await key(input(), 'Enter');
    expect(text()).not.toContain('参数化生成');
    await key(input(), 'Escape');
    expect(input().value).toBe('');
    expect(document.querySelector('[role=listbox]')).not.toBeNull();
    await key(input(), 'Escape');
    expect(document.querySelector('[role=listbox]')).toBeNull();
  });
});

function historyEntry(id: number, fields: Partial<HistoryEntry> = {}): HistoryEntry {
  return {
    id,
    template_code: 'arithmetic',
    template_title: `口算 ${id}`,
    params: '{"seed":321,"pages":3}',
    page_count: 3,
    created_at: '2026-03-07 09:05:00',
    ...fields,
  };
}

describe('HistoryPage', () => {
  /** The service's history: pages by offset over a list the test may change. */
  function serveHistory(rows: HistoryEntry[]) {
    service.listHistory.mockImplementation(async (page: number, size: number) =>
      ok({ list: rows.slice((page - 1) * size, page * size), total: rows.length }),
    );
    service.deleteHistory.mockImplementation(async (id: number) => {
      rows.splice(
        rows.findIndex((row) => row.id === id),
        1,
      );
      return ok(null);
    });
  }
  const listedIds = () => [...document.querySelectorAll<HTMLElement>('[data-history-id]')].map((row) => Number(row.dataset.historyId));

  it('groups by day, pages 20 at a time, and after deletions neither skips nor repeats', async () => {
    // The second record is made this very moment, so there is a "today" at any hour the test runs;
    // the others go back eight hours each.
    const now = Date.now();
    const rows = Array.from({ length: 45 }, (_, i) =>
      historyEntry(i + 1, { created_at: new Date(now - Math.max(0, i - 1) * 3_600_000 * 8).toISOString() }),
    );
    rows[0] = { ...rows[0], created_at: 'not a time' };
    serveHistory(rows);
    const page = await show('/history', <HistoryPage />, '/history');
    await until(() => expect(listedIds()).toHaveLength(20));
    expect(text()).toContain('共 45 条');
    expect([...page.querySelectorAll('section')].map((section) => section.getAttribute('aria-label'))).toContain('今天');

    vi.spyOn(window, 'confirm').mockReturnValue(false);
    await click(page.querySelector('[data-history-id="5"] [aria-label="删除记录"]'));
    expect(window.confirm).toHaveBeenCalledWith('删除「口算 5」这条记录？');
    expect(service.deleteHistory).not.toHaveBeenCalled();

    vi.mocked(window.confirm).mockReturnValue(true);
    for (const id of [5, 12]) {
      await click(page.querySelector(`[data-history-id="${id}"] [aria-label="删除记录"]`));
      await until(() => expect(listedIds()).not.toContain(id));
    }
    expect(text()).toContain('共 43 条');
    expect(toasts.showToast).toHaveBeenCalledWith('已删除', 'info', 100);

    await click(buttonWith(page, '加载更多'));
    await until(() => expect(listedIds()).toHaveLength(40));
    await click(buttonWith(page, '加载更多'));
    await until(() => expect(listedIds()).toHaveLength(43));
    expect(listedIds().sort((a, b) => a - b)).toEqual(rows.map((row) => row.id).sort((a, b) => a - b));
    expect(buttonWith(page, '加载更多')).toBeNull();
  });

  it('stops offering more once the service answers its last page, though a record was written meanwhile', async () => {
    const rows = Array.from({ length: 45 }, (_, i) => historyEntry(i + 1));
    serveHistory(rows);
    const page = await show('/history', <HistoryPage />, '/history');
    await until(() => expect(listedIds()).toHaveLength(20));
    await click(buttonWith(page, '加载更多'));
    await until(() => expect(listedIds()).toHaveLength(40));
    rows.unshift(historyEntry(100)); // a sheet made from this page's drawer: at the top, not yet listed
    await click(buttonWith(page, '加载更多'));
    await until(() => expect(listedIds()).toHaveLength(45));
    expect(text()).toContain('共 46 条');
    expect(buttonWith(page, '加载更多')).toBeNull();
  });

  it('lists a sheet made from its drawer once the drawer closes', async () => {
    const rows = [historyEntry(1), historyEntry(2)];
    serveHistory(rows);
    const page = await show('/history', <HistoryPage />, '/history');
    await until(() => expect(listedIds()).toEqual([1, 2]));
    await click(page.querySelector('[data-history-id="1"]'));
    await until(() => expect(buttonWith(document.body, '关闭')).not.toBeNull());
    rows.unshift(historyEntry(3)); // exported from the drawer
    await click(buttonWith(document.body, '关闭'));
    await until(() => expect(listedIds()).toEqual([3, 1, 2]));
    expect(text()).toContain('共 3 条');
  });

  it('replays the same sheet, and opens the answer version without ever writing history', async () => {
    serveHistory([
      historyEntry(1, { created_at: new Date().toISOString() }),
      historyEntry(2, { template_code: 'gone', template_title: '旧模板' }),
      historyEntry(3, { params: '{"seed":' }),
    ]);
    const page = await show('/history', <HistoryPage />, '/history');
    await until(() => expect(listedIds()).toEqual([1, 2, 3]));
    expect(page.querySelector('[data-history-id="2"]')!.textContent).toContain('模板已下架');
    expect(page.querySelector('[data-history-id="2"]')!.getAttribute('role')).toBeNull();
    expect(page.querySelector('[data-history-id="1"]')!.textContent).toContain('· 3 页');

    await click(buttonWith(page.querySelector('[data-history-id="1"]')!, '打印答案'));
    expect(vi.mocked(console.info)).toHaveBeenCalledWith('[history] open_replay code=arithmetic answer=true');
    expect(text()).toContain('第 1 / 3 页');
    // Replays hide the personalization switch; the answer version is exported as such.
    await click(buttonWith(document.body, ' 导出 PDF'));
    await until(() => expect(downloads).toHaveLength(1));
    expect(downloads[0].name).toMatch(/^arithmetic-answer-\d+\.pdf$/);
    expect(service.createHistory).not.toHaveBeenCalled();
    await click(buttonWith(document.body, '关闭'));

    await click(page.querySelector('[data-history-id="3"]'));
    expect(toasts.showToast).toHaveBeenCalledWith('记录里的参数无法读取，已改用默认参数', 'warn', 100);
    expect(text()).toContain('第 1 / 5 页');
  });

  it('asks through the host’s question dialog in the desktop host; no answer is no', async () => {
    serveHistory([historyEntry(1), historyEntry(2)]);
    const answers: unknown[] = [false, 'dialog gone', true];
    const host = installFakeHost({
      'plugin:dialog|ask': () => {
        const answer = answers.shift();
        if (typeof answer === 'string') throw answer;
        return answer;
      },
    });
    const confirm = vi.spyOn(window, 'confirm');
    const page = await show('/history', <HistoryPage />, '/history');
    await until(() => expect(listedIds()).toEqual([1, 2]));
    const remove = () => click(page.querySelector('[data-history-id="2"] [aria-label="删除记录"]'));
    await remove();
    await until(() => expect(host.calls).toHaveLength(1));
    await remove();
    await until(() => expect(console.warn).toHaveBeenCalledWith('[history] ask_failed', 'dialog gone'));
    expect(service.deleteHistory).not.toHaveBeenCalled();
    await remove();
    await until(() => expect(listedIds()).toEqual([1]));
    expect(service.deleteHistory).toHaveBeenCalledExactlyOnceWith(2);
    expect(host.calls[0]).toEqual({
      command: 'plugin:dialog|ask',
      args: expect.objectContaining({ message: '删除「口算 2」这条记录？' }),
    });
    expect(confirm).not.toHaveBeenCalled();
  });

  it('shows the empty state, and the service’s message when the list cannot be had', async () => {
    const empty = await show('/history', <HistoryPage />, '/history');
    await until(() => expect(empty.textContent).toContain('还没有历史记录'));
    await mounted!.unmount();
    service.listHistory.mockResolvedValue({ code: 500, msg: '数据库忙' });
    const failed = await show('/history', <HistoryPage />, '/history');
    await until(() => expect(failed.textContent).toContain('数据库忙'));
    expect(failed.textContent).not.toContain('还没有历史记录');
  });
});

describe('FavoritesPage', () => {
  const favorite = (id: number, fields: Partial<Favorite> = {}): Favorite => ({
    id,
    template_code: 'arithmetic',
    params: '{"seed":9,"pages":2}',
    created_at: '2026-03-07T01:00:00Z',
    ...fields,
  });

  it('lists favourites, reopens one with its saved parameters, and removes every one of a code', async () => {
    service.listFavorites.mockResolvedValue(
      ok({
        list: [
          favorite(1, { note: '周末用' }),
          favorite(2, { template_code: 'gone' }),
          favorite(3, { template_code: 'maze', params: '' }),
          favorite(4),
        ],
      }),
    );
    const page = await show('/favorites', <FavoritesPage />, '/favorites');
    await until(() => expect(page.querySelectorAll('[data-favorite-code]')).toHaveLength(4));
    expect(text()).toContain('共 4 个');
    expect(page.querySelector('[data-favorite-code="gone"]')!.textContent).toContain('模板已下架');
    expect(page.textContent).toContain('收藏于 3 月 7 日');

    await click(page.querySelector('[data-favorite-code="arithmetic"]'));
    expect(vi.mocked(console.info)).toHaveBeenCalledWith('[favorites] open_snapshot code=arithmetic');
    expect(text()).toContain('第 1 / 2 页');
    await click(buttonWith(document.body, '关闭'));

    await click(page.querySelector('[data-favorite-code="arithmetic"] [aria-label="取消收藏"]'));
    await until(() => expect(page.querySelectorAll('[data-favorite-code]')).toHaveLength(2));
    expect(service.removeFavorite).toHaveBeenCalledExactlyOnceWith('arithmetic');
    expect(toasts.showToast).toHaveBeenCalledWith('已取消收藏', 'info', 100);
    expect(text()).not.toContain('参数化生成');
  });

  it('loads the list again when its drawer closes, which may have taken a star away', async () => {
    service.listFavorites.mockResolvedValue(ok({ list: [favorite(1), favorite(3, { template_code: 'maze', params: '' })] }));
    const page = await show('/favorites', <FavoritesPage />, '/favorites');
    await until(() => expect(page.querySelectorAll('[data-favorite-code]')).toHaveLength(2));
    await click(page.querySelector('[data-favorite-code="arithmetic"]'));
    await until(() => expect(buttonWith(document.body, '关闭')).not.toBeNull());
    // Un-starred from inside the drawer: the service no longer has it.
    service.listFavorites.mockResolvedValue(ok({ list: [favorite(3, { template_code: 'maze', params: '' })] }));
    await click(buttonWith(document.body, '关闭'));
    await until(() => expect(page.querySelectorAll('[data-favorite-code]')).toHaveLength(1));
    expect(page.querySelector('[data-favorite-code="arithmetic"]')).toBeNull();
  });

  it('keeps a favourite the service refused to remove', async () => {
    service.listFavorites.mockResolvedValue(ok({ list: [favorite(1)] }));
    service.removeFavorite.mockResolvedValue({ code: 409, msg: '稍后再试' });
    const page = await show('/favorites', <FavoritesPage />, '/favorites');
    await until(() => expect(page.querySelectorAll('[data-favorite-code]')).toHaveLength(1));
    await click(page.querySelector('[aria-label="取消收藏"]'));
    await until(() => expect(toasts.showToast).toHaveBeenCalledWith('取消收藏失败：稍后再试', 'error', 100));
    expect(page.querySelectorAll('[data-favorite-code]')).toHaveLength(1);
  });
});

describe('TopicPage', () => {
  const TOPIC: Topic = {
    slug: 'winter',
    title: '寒假/练习',
    subtitle: '一周不重样',
    description: '第一行\n第二行',
    theme_color: '',
    cover_emoji: '❄️',
    items: [
      { id: 1, template_code: 'sudoku', caption: '四宫数独', recommended_params: '{"size":4,"count":1}' },
      { id: 2, template_code: 'no-such-sheet', caption: '未知', recommended_params: '' },
      { id: 3, template_code: 'arithmetic', caption: '口算', recommended_params: '{"pages":2}' },
      { id: 4, template_code: 'story-cards', caption: '故事', recommended_params: '' },
    ],
  };

  async function showTopic() {
    service.getTopic.mockResolvedValue(ok(TOPIC));
    const page = await show('/topic/winter', <TopicPage />, '/topic/:slug');
    await until(() => expect(page.textContent).toContain('寒假/练习'));
    return page;
  }
  const card = (id: number) => document.querySelector<HTMLElement>(`[data-topic-item="${id}"]`)!;

  it('selects only the items that can be made and shows the others as not available', async () => {
    const page = await showTopic();
    expect(service.getTopic).toHaveBeenCalledWith('winter');
    expect(page.textContent).toContain('4 类模板');
    expect(page.textContent).toContain('已全选');
    expect(page.textContent).toContain('导出 (2) PDF');
    expect(card(2).textContent).toContain('未实现');
    expect(card(4).textContent).toContain('开发中');
    expect(card(2).querySelector('button')!.disabled).toBe(true);
    expect(card(1).style.borderColor).toBe('rgb(251, 146, 60)');

    await click(card(2));
    expect(page.textContent).toContain('导出 (2) PDF');
    await click(card(1));
    expect(page.textContent).toContain('已选 1 项');
    await click(page.querySelector('[aria-label="全选"]'));
    expect(page.textContent).toContain('已全选');
    await click(page.querySelector('[aria-label="全选"]'));
    expect(page.textContent).toContain('导出 PDF');
    expect(buttonWith(page, '打印')!.disabled).toBe(true);
  });

  it('exports the selection as one PDF in topic order under a safe name, and prints it once', async () => {
    const page = await showTopic();
    await click(buttonWith(page, '导出 (2) PDF'));
    await until(() => expect(downloads).toHaveLength(1));
    expect(downloads[0].name).toBe('寒假_练习.pdf');
    const merged = await PDFDocument.load(new Uint8Array(await downloads[0].blob.arrayBuffer()));
    // One sudoku page, then the two arithmetic pages.
    expect(merged.getPageCount()).toBe(3);
    expect(service.createHistory).not.toHaveBeenCalled();

    const print = vi.spyOn(window, 'print').mockImplementation(() => {
      setTimeout(() => window.dispatchEvent(new Event('afterprint')), 0);
    });
    await click(buttonWith(page, '打印 (2)'));
    await until(() => expect(print).toHaveBeenCalledOnce());
    await until(() => expect(buttonWith(page, '打印 (2)')!.disabled).toBe(false));
    expect(print).toHaveBeenCalledOnce();
    expect(service.createHistory).not.toHaveBeenCalled();
  });

  it('shows its messages on its own layer', async () => {
    const page = await showTopic();
    vi.mocked(URL.createObjectURL).mockImplementation(() => {
      throw new Error('no room for the file');
    });
    await click(buttonWith(page, '导出 (2) PDF'));
    await until(() => expect(toasts.showToast).toHaveBeenCalled());
    expect(vi.mocked(toasts.showToast).mock.calls.every((call) => call[2] === 60)).toBe(true);
  });

  it('keeps the export format for the next visit and for every card', async () => {
    const page = await showTopic();
    await click(page.querySelector('[aria-label="切换导出格式"]'));
    await click(buttonWith(page, '图片 · 每页一张 PNG'));
    expect(page.textContent).toContain('导出 (2) 图片');
    expect(card(1).querySelector('[title="导出图片（PNG）"]')).not.toBeNull();
    await mounted!.unmount();
    const again = await showTopic();
    expect(again.textContent).toContain('导出 (2) 图片');
  });

  it('shows the service’s message for a topic it does not have', async () => {
    service.getTopic.mockResolvedValue({ code: 404, msg: '专题不存在或已下架' });
    const page = await show('/topic/nope', <TopicPage />, '/topic/:slug');
    await until(() => expect(page.textContent).toContain('专题不存在或已下架'));
    expect(buttonWith(page, '返回')).not.toBeNull();
    expect(buttonWith(page, '重试')).toBeNull();
  });

  it('says the service could not be reached when no answer came, and tries again on request', async () => {
    service.getTopic.mockResolvedValue(null);
    const page = await show('/topic/winter', <TopicPage />, '/topic/:slug');
    await until(() => expect(page.textContent).toContain('无法连接服务，请检查网络后重试'));
    expect(page.textContent).not.toContain('专题不存在或已下架');
    service.getTopic.mockResolvedValue(ok(TOPIC));
    await click(buttonWith(page, '重试'));
    await until(() => expect(page.textContent).toContain('寒假/练习'));
    expect(page.textContent).toContain('导出 (2) PDF');
  });

  it('counts the pages of every registered item in its header, made now or not', async () => {
    // The maze is registered, but its template is still in development: it cannot be selected, and
    // its pages still count in the header; the selection counts only what is selected.
    service.listTemplates.mockResolvedValue(ok({ list: CATALOGUE.map((t) => (t.code === 'maze' ? { ...t, status: 2 } : t)) }));
    service.getTopic.mockResolvedValue(
      ok({
        ...TOPIC,
        items: [
          { id: 1, template_code: 'arithmetic', caption: '口算', recommended_params: '{"pages":2}' },
          { id: 2, template_code: 'maze', caption: '迷宫', recommended_params: '{"count":3,"layout":"single"}' },
        ],
      }),
    );
    const page = await show('/topic/winter', <TopicPage />, '/topic/:slug');
    await until(() => expect(page.textContent).toContain('寒假/练习'));
    expect(page.textContent).toContain('2 类模板 · 共 5 张可打印');
    expect(page.textContent).toContain('· 共 2 页');
  });

  it('selects the usable items when the topic answers before a catalogue load started elsewhere', async () => {
    useTemplateStore.setState({ loading: true });
    service.getTopic.mockResolvedValue(ok(TOPIC));
    const page = await show('/topic/winter', <TopicPage />, '/topic/:slug');
    await until(() => expect(service.getTopic).toHaveBeenCalled());
    await act(async () => useTemplateStore.setState({ templates: CATALOGUE, loaded: true, loadedAt: Date.now(), loading: false }));
    await until(() => expect(page.textContent).toContain('寒假/练习'));
    expect(page.textContent).toContain('已全选');
    expect(buttonWith(page, '导出 (2) PDF')!.disabled).toBe(false);
  });

  it('shows the system default on its toolbar once the parent picks it in place of a printer', async () => {
    localStorage.setItem(PREFERRED_PRINTER_KEY, 'Office');
    host = installFakeHost({ list_printers: () => [{ name: 'Office', status: 'idle', is_default: true }] });
    const page = await showTopic();
    const toolbarPrinter = () => page.querySelector<HTMLElement>('[title="切换打印机"]')!;
    expect(toolbarPrinter().textContent).toContain('Office');
    await click(toolbarPrinter());
    await until(() => expect(buttonWith(document.body, '使用系统默认')).not.toBeNull());
    await click(buttonWith(document.body, '使用系统默认'));
    await click(buttonWith(document.body, '保存并使用'));
    await until(() => expect(toolbarPrinter().textContent).toContain('系统默认'));
    expect(toolbarPrinter().textContent).not.toContain('Office');
  });
});
