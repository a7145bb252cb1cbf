import { act } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { HistoryEntry, Template, Topic } from '../shell/api/records';
import { useTemplateStore } from '../shell/templates/templateStore';
import { buttonWith, click, mount, until, type Mounted } from '../testing/mountInBrowser';
import { CategoryPage } from './CategoryPage';
import { HomePage } from './HomePage';

const service = vi.hoisted(() => ({
  listTemplates: vi.fn(),
  listHistory: vi.fn(),
  getActiveTopic: vi.fn(),
  listFavorites: vi.fn(),
  createHistory: vi.fn(),
}));
vi.mock('../shell/api/endpoints', async (original) => ({ ...(await original<object>()), ...service }));

const toasts = vi.hoisted(() => ({ showToast: vi.fn(), showWipToast: vi.fn() }));
vi.mock('../shell/ui/toast', () => toasts);

function template(fields: Partial<Template>): Template {
  return {
    id: 1,
    code: 'arithmetic',
    title: '口算练习',
    description: '20 以内加减法',
    category: 'learn',
    icon: 'calculator',
    status: 1,
    sort_order: 1,
    tags: [],
    ...fields,
  };
}

const CATALOGUE: Template[] = [
  template({ id: 1 }),
  template({ id: 2, code: 'paper-maze', title: '趣味迷宫', category: 'puzzle', icon: 'git-branch', sort_order: 2 }),
  template({ id: 3, code: 'sudoku', title: '儿童数独', category: 'puzzle', status: 0, sort_order: 1 }),
  template({ id: 4, code: 'tracing', title: '描红字帖', category: 'learn', status: 2, sort_order: 0 }),
];

function entry(fields: Partial<HistoryEntry>): HistoryEntry {
  return {
    id: 1,
    template_code: 'arithmetic',
    template_title: '口算练习',
    params: '{"seed":321,"pages":3}',
    page_count: 3,
    created_at: '2026-12-17T08:30:00+08:00',
    ...fields,
  };
}

let mounted: Mounted | null = null;
let router: ReturnType<typeof createMemoryRouter> | null = null;

async function show(path: string): Promise<HTMLElement> {
  router = createMemoryRouter(
    [
      { path: '/', element: <HomePage /> },
      { path: '/category/:slug', element: <CategoryPage /> },
      { path: '*', element: <p>elsewhere</p> },
    ],
    { initialEntries: [path] },
  );
  mounted = await mount(<RouterProvider router={router} />);
  return mounted.container;
}

const ok = <T,>(data: T) => ({ code: 0, msg: 'ok', data });

beforeEach(() => {
  useTemplateStore.setState({ templates: [], loaded: false, loadedAt: 0, loading: false });
  service.listTemplates.mockResolvedValue(ok({ list: CATALOGUE }));
  service.listHistory.mockResolvedValue(ok({ list: [], total: 0 }));
  service.getActiveTopic.mockResolvedValue(ok(null));
  service.listFavorites.mockResolvedValue(ok({ list: [] }));
  service.createHistory.mockResolvedValue(ok(null));
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(async () => {
  await mounted?.unmount();
  mounted = null;
  vi.clearAllMocks();
  vi.restoreAllMocks();
});

function sectionTitles(root: HTMLElement): string[] {
  return [...root.querySelectorAll('section h2')].map((h) => h.textContent ?? '');
}

function cardCodes(root: ParentNode): string[] {
  return [...root.querySelectorAll('[data-template-code]')].map((card) => card.getAttribute('data-template-code') ?? '');
}

describe('HomePage', () => {
  it('shows the catalogue by category, hides hidden templates and opens only usable ones', async () => {
    const page = await show('/');
    await until(() => expect(sectionTitles(page)).toEqual(['学习练习', '益智游戏']));
    expect(cardCodes(page)).toEqual(['tracing', 'arithmetic', 'paper-maze']);
    expect(page.textContent).toContain('一份藏在打印机里的礼物');
    const maze = page.querySelector('[data-template-code="paper-maze"]')!;
    expect(maze.textContent).toContain('开发中');
    expect(page.querySelector('[data-template-code="arithmetic"]')!.textContent).not.toContain('开发中');

    await click(maze);
    expect(toasts.showWipToast).toHaveBeenCalledWith(60);
    expect(console.info).toHaveBeenCalledWith('[home] template_click_wip code=paper-maze');
    expect(document.body.textContent).not.toContain('参数化生成');

    await click(page.querySelector('[data-template-code="arithmetic"]'));
    expect(console.info).toHaveBeenCalledWith('[home] open_generator code=arithmetic');
    expect(document.body.textContent).toContain('参数化生成 · 无限题库');
    expect(document.body.textContent).toContain('第 1 / 5 页');
    await click(buttonWith(document.body, '关闭'));
    expect(document.body.textContent).not.toContain('参数化生成');
  });

  it('says so when the catalogue cannot be loaded, and still renders the rest', async () => {
    service.listTemplates.mockResolvedValue(null);
    service.listHistory.mockResolvedValue(null);
    const page = await show('/');
    await until(() => expect(page.textContent).toContain('加载内容失败，请检查网络或后端服务'));
    expect(page.textContent).toContain('加载失败');
    expect(page.textContent).not.toContain('正在加载内容…');
    expect(page.textContent).toContain('一份藏在打印机里的礼物');
  });

  it('waits for a catalogue load started elsewhere instead of calling it a failure', async () => {
    let answer: (value: unknown) => void = () => {};
    service.listTemplates.mockReturnValueOnce(new Promise((resolve) => (answer = resolve)));
    void useTemplateStore.getState().refresh();
    const page = await show('/');
    await act(async () => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(page.textContent).toContain('正在加载内容…');
    expect(page.textContent).not.toContain('加载内容失败');
    await act(async () => answer(ok({ list: CATALOGUE })));
    await until(() => expect(sectionTitles(page)).toEqual(['学习练习', '益智游戏']));
    expect(page.textContent).not.toContain('加载内容失败');
  });

  it('shows the active topic with its figures and leads to its page', async () => {
    const topic: Topic = {
      slug: 'spring',
      title: '春节专题',
      subtitle: '过年好',
      description: '',
      theme_color: '',
      cover_emoji: '🧧',
      items: [
        { id: 1, template_code: 'arithmetic', caption: '口算', recommended_params: '{"pages":3}' },
        { id: 2, template_code: 'paper-maze', caption: '迷宫', recommended_params: '{"count":4}' },
      ],
    };
    service.getActiveTopic.mockResolvedValue(ok(topic));
    const page = await show('/');
    await until(() => expect(page.querySelector('[aria-label="打开专题：春节专题"]')).not.toBeNull());
    const banner = page.querySelector<HTMLButtonElement>('[aria-label="打开专题：春节专题"]')!;
    expect(banner.textContent).toContain('2 类模板 · 共 3 张 · 一键导出整套');
    expect(banner.style.borderColor).toBe('rgb(251, 146, 60)');
    await click(banner);
    expect(router!.state.location.pathname).toBe('/topic/spring');
  });

  it('lists recent sheets and reopens one with its saved parameters', async () => {
    service.listHistory.mockResolvedValue(
      ok({
        list: [
          entry({ id: 1 }),
          entry({ id: 2, template_code: 'paper-maze', template_title: '趣味迷宫', page_count: 2 }),
          entry({ id: 3, template_code: 'gone', template_title: '旧模板', page_count: 1 }),
        ],
      }),
    );
    const page = await show('/');
    await until(() => expect(page.textContent).toContain('最近使用'));
    expect(service.listHistory).toHaveBeenCalledWith(1, 5);
    const recent = page.querySelector('section[aria-label="最近使用"]')!;
    expect(recent.textContent).toContain('· 3 页');
    expect(recent.querySelectorAll('button')).toHaveLength(1);

    await click(recent.querySelector('div > div:nth-child(3)'));
    expect(console.info).toHaveBeenCalledWith('[home] history_template_missing code=gone');
    await click(recent.querySelector('div > div:nth-child(2)'));
    expect(toasts.showWipToast).toHaveBeenCalledOnce();

    await click(recent.querySelector('button'));
    expect(console.info).toHaveBeenCalledWith('[home] open_history code=arithmetic');
    expect(document.body.textContent).toContain('第 1 / 3 页');
  });

  it('shows a sheet made from its drawer among the recent ones once the drawer closes', async () => {
    service.listHistory.mockResolvedValue(ok({ list: [entry({ id: 1 })] }));
    const page = await show('/');
    await until(() => expect(page.querySelector('section[aria-label="最近使用"] button')).not.toBeNull());
    await click(page.querySelector('section[aria-label="最近使用"] button'));
    await until(() => expect(buttonWith(document.body, '关闭')).not.toBeNull());
    service.listHistory.mockResolvedValue(
      ok({ list: [entry({ id: 2, template_code: 'maze', template_title: '趣味迷宫', page_count: 2 }), entry({ id: 1 })] }),
    );
    await click(buttonWith(document.body, '关闭'));
    await until(() => expect(page.querySelector('section[aria-label="最近使用"]')!.textContent).toContain('趣味迷宫'));
  });

  it.each([
    ['{"seed":321,"pages":3', true, '第 1 / 5 页'],
    ['[3]', true, '第 1 / 5 页'],
    ['', false, '第 1 / 5 页'],
    ['{"seed":321,"pages":2}', false, '第 1 / 2 页'],
  ])('opens a recent sheet saved as %j, telling the user (%s) when it cannot be read', async (params, told, label) => {
    service.listHistory.mockResolvedValue(ok({ list: [entry({ params })] }));
    const page = await show('/');
    await until(() => expect(page.querySelector('section[aria-label="最近使用"] button')).not.toBeNull());
    await click(page.querySelector('section[aria-label="最近使用"] button'));
    expect(document.body.textContent).toContain(label);
    const warned = toasts.showToast.mock.calls.some(([text]) => text === '记录里的参数无法读取，已改用默认参数');
    expect(warned).toBe(told);
  });

  it('reuses a catalogue younger than five minutes at once', async () => {
    useTemplateStore.setState({ templates: CATALOGUE, loaded: true, loadedAt: Date.now(), loading: false });
    service.listHistory.mockReturnValue(new Promise(() => {}));
    const page = await show('/');
    expect(sectionTitles(page)).toEqual(['学习练习', '益智游戏']);
    expect(service.listTemplates).not.toHaveBeenCalled();
  });
});

describe('CategoryPage', () => {
  it('lists the category’s templates in order with up to three tags', async () => {
    service.listTemplates.mockResolvedValue(
      ok({
        list: [
          template({ id: 2, code: 'paper-maze', title: '趣味迷宫', sort_order: 5, tags: ['迷宫', '专注', '路线', '第四个'] }),
          template({ id: 3, code: 'sudoku', title: '儿童数独', status: 0, sort_order: 1 }),
          template({ id: 4, code: 'arithmetic', title: '口算练习', sort_order: 2 }),
        ],
      }),
    );
    const page = await show('/category/puzzle');
    await until(() => expect(cardCodes(page)).toEqual(['arithmetic', 'paper-maze']));
    expect(service.listTemplates).toHaveBeenCalledWith('puzzle');
    expect(page.querySelector('h1')?.textContent).toBe('益智游戏');
    expect(page.textContent).toContain('迷宫 / 连点 / 找不同 / 数独');
    const maze = page.querySelector('[data-template-code="paper-maze"]')!;
    expect(maze.textContent).toContain('路线');
    expect(maze.textContent).not.toContain('第四个');
    expect(maze.textContent).toContain('开发中');

    await click(maze);
    expect(console.info).toHaveBeenCalledWith('[category] template_click_wip code=paper-maze');
    await click(page.querySelector('[data-template-code="arithmetic"]'));
    expect(document.body.textContent).toContain('参数化生成 · 无限题库');
  });

  it.each([
    [{ code: 404, msg: '分类不存在' }, '分类不存在'],
    [null, '加载失败'],
  ])('shows the service’s refusal %j as %s', async (reply, message) => {
    service.listTemplates.mockResolvedValue(reply);
    const page = await show('/category/craft');
    await until(() => expect(page.querySelector('[role="alert"]')?.textContent).toBe(message));
    expect(cardCodes(page)).toEqual([]);
  });

  it('shows only the unknown key for a category that does not exist', async () => {
    const page = await show('/category/toys');
    expect(page.textContent).toBe('未知分类：toys');
    expect(service.listTemplates).not.toHaveBeenCalled();
  });

  it('drops a reply that arrives after the category changed', async () => {
    let answerLearn: (value: unknown) => void = () => {};
    service.listTemplates.mockImplementation((slug: string) =>
      slug === 'learn'
        ? new Promise((resolve) => (answerLearn = resolve))
        : Promise.resolve(ok({ list: [template({ code: 'paper-maze', category: 'puzzle' })] })),
    );
    const page = await show('/category/learn');
    await act(async () => {
      await router!.navigate('/category/puzzle');
    });
    await until(() => expect(cardCodes(page)).toEqual(['paper-maze']));
    await act(async () => answerLearn(ok({ list: [template({})] })));
    expect(cardCodes(page)).toEqual(['paper-maze']);
  });
});
