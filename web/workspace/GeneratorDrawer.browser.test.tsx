import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, onTestFinished, vi } from 'vitest';
import { configureKit, kitEnvironment, resetKitEnvironment } from '../kit/environment';
import { resetPictureCacheForTests } from '../kit/pictures';
import type { Template } from '../shell/api/records';
import { useChildStore } from '../shell/children/childStore';
import { buttonWith, click, installFakeHost, mount, until, type Mounted } from '../testing/mountInBrowser';
import { GeneratorDrawer } from './GeneratorDrawer';
import { RestoredDrawer } from './RestoredDrawer';
import { UNREADABLE_RECORD_MESSAGE } from './drawerStart';

const service = vi.hoisted(() => ({
  listFavorites: vi.fn(),
  addFavorite: vi.fn(),
  removeFavorite: vi.fn(),
  createHistory: vi.fn(),
}));
vi.mock('../shell/api/endpoints', async (original) => ({ ...(await original<object>()), ...service }));

const toasts = vi.hoisted(() => ({ showToast: vi.fn(), showWipToast: vi.fn() }));
vi.mock('../shell/ui/toast', () => toasts);

const arithmetic: Template = {
  id: 1,
  code: 'arithmetic',
  title: '口算练习',
  description: '加减法口算',
  category: 'learn',
  icon: 'calculator',
  status: 1,
  sort_order: 1,
  tags: [],
};

let mounted: Mounted | null = null;
const downloads: string[] = [];

beforeEach(() => {
  localStorage.clear();
  downloads.length = 0;
  service.listFavorites.mockResolvedValue({ code: 0, msg: 'ok', data: { list: [] } });
  service.addFavorite.mockResolvedValue({ code: 0, msg: 'ok' });
  service.removeFavorite.mockResolvedValue({ code: 0, msg: 'ok' });
  service.createHistory.mockResolvedValue({ code: 0, msg: 'ok' });
  useChildStore.setState({ current: null });
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
    downloads.push(this.download);
  });
});

afterEach(async () => {
  await mounted?.unmount();
  mounted = null;
  delete window.webkit;
  vi.clearAllMocks();
  vi.restoreAllMocks();
});

const text = () => document.body.textContent ?? '';

function pageLabel(): string | undefined {
  return /第 \d+ \/ \d+ 页/.exec(text())?.[0];
}

async function setSlider(label: string, value: number): Promise<void> {
  const slider = document.querySelector<HTMLInputElement>(`input[type="range"][aria-label="${label}"]`);
  if (!slider) throw new Error(`no slider ${label}`);
  await act(async () => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(slider, String(value));
    slider.dispatchEvent(new Event('input', { bubbles: true }));
    slider.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

function rolledSeeds(): number[] {
  return vi
    .mocked(console.info)
    .mock.calls.map((call) => /\[drawer\] roll_seed code=arithmetic seed=(\d+)/.exec(String(call[0]))?.[1])
    .filter((seed): seed is string => seed !== undefined)
    .map(Number);
}

describe('GeneratorDrawer', () => {
  it('opens a fresh sheet with a new seed, the page label and a pager', async () => {
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    expect(text()).toContain('参数化生成 · 无限题库');
    expect(pageLabel()).toBe('第 1 / 5 页');
    expect(buttonWith(document.body, '换一组')).not.toBeNull();
    expect(buttonWith(document.body, '上一页')?.disabled).toBe(true);

    await click(buttonWith(document.body, '下一页'));
    expect(pageLabel()).toBe('第 2 / 5 页');
    await click(buttonWith(document.body, '换一组'));
    expect(pageLabel()).toBe('第 1 / 5 页');
    expect(rolledSeeds()).toHaveLength(1);
    expect(rolledSeeds()[0]).toBeGreaterThanOrEqual(1);
    expect(rolledSeeds()[0]).toBeLessThanOrEqual(65535);
  });

  it('offers no new set for a sheet its seed does not change', async () => {
    const poem: Template = { ...arithmetic, id: 2, code: 'poem-75', title: '古诗 75 首' };
    mounted = await mount(<GeneratorDrawer template={poem} open onClose={() => {}} />);
    expect(pageLabel()).toBe('第 1 / 1 页');
    expect(buttonWith(document.body, '换一组')).toBeNull();
  });

  it('moves to the last page when the sheet gets shorter', async () => {
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await click(buttonWith(document.body, '5'));
    expect(pageLabel()).toBe('第 5 / 5 页');
    await setSlider('页数', 3);
    expect(pageLabel()).toBe('第 3 / 3 页');
  });

  it('opens saved parameters unchanged, and brings out-of-range ones back into range', async () => {
    const saved = { seed: 777, pages: 3, perPage: 12, difficulty: 'hard', ops: ['+'] };
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} initialParams={saved} />);
    expect(pageLabel()).toBe('第 1 / 3 页');
    await click(buttonWith(document.body, ' 导出 PDF'));
    await until(() => expect(service.createHistory).toHaveBeenCalledOnce());
    expect(JSON.parse(service.createHistory.mock.calls[0][0].params)).toMatchObject(saved);
    await mounted.unmount();

    mounted = await mount(
      <GeneratorDrawer template={arithmetic} open onClose={() => {}} initialParams={{ pages: 1e9, seed: 'x' as never }} />,
    );
    expect(pageLabel()).toBe('第 1 / 20 页');
  });

  it('tells the user when a record holds no parameter object, and starts from the defaults', async () => {
    mounted = await mount(
      <GeneratorDrawer template={arithmetic} open onClose={() => {}} initialParams={[1, 2] as never} />,
    );
    expect(pageLabel()).toBe('第 1 / 5 页');
    expect(toasts.showToast).toHaveBeenCalledWith(UNREADABLE_RECORD_MESSAGE, 'warn', 100);
  });

  it('downloads the sheet and its answer version, writing history for the sheet only', async () => {
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await click(buttonWith(document.body, '答案 PDF'));
    await until(() => expect(downloads).toHaveLength(1));
    expect(downloads[0]).toMatch(/^arithmetic-answer-\d+\.pdf$/);
    expect(service.createHistory).not.toHaveBeenCalled();

    await click(buttonWith(document.body, ' 导出 PDF'));
    await until(() => expect(service.createHistory).toHaveBeenCalledOnce());
    expect(downloads[1]).toMatch(/^arithmetic-\d+\.pdf$/);
    const record = service.createHistory.mock.calls[0][0];
    expect(record).toMatchObject({ template_code: 'arithmetic', template_title: '口算练习', page_count: 5 });
    expect(JSON.parse(record.params)).toMatchObject({ withAnswer: false, pages: 5 });
  });

  it('opens again with the same parameters when the page comes back after its process ended, and says so', async () => {
    const home = window.location.pathname;
    onTestFinished(() => window.history.replaceState(null, '', home));
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await setSlider('页数', 3);
    await until(() => expect(localStorage.getItem('paxolune.openDrawer')).toContain('"pages":3'));
    const kept = localStorage.getItem('paxolune.openDrawer')!;
    // The page goes without closing anything (its process ended): the record stays.
    await mounted.unmount();
    localStorage.setItem('paxolune.openDrawer', kept);

    // Loaded again by the host, marked as restored: the drawer is back, the mark is gone.
    window.history.replaceState(null, '', `${home}#restored`);
    mounted = await mount(<RestoredDrawer />);
    await until(() => expect(pageLabel()).toBe('第 1 / 3 页'));
    expect(window.location.hash).toBe('');
    expect(toasts.showToast).toHaveBeenCalledWith('页面已恢复，刚才的练习还在', 'info', expect.any(Number));
    // Closing it ends it: nothing is restored a second time.
    await click(buttonWith(document.body, '关闭')!);
    await until(() => expect(localStorage.getItem('paxolune.openDrawer')).toBeNull());
    await mounted.unmount();

    // A page started afresh restores nothing and drops a record left by a closed window.
    localStorage.setItem('paxolune.openDrawer', kept);
    mounted = await mount(<RestoredDrawer />);
    expect(text()).not.toContain('参数化生成 · 无限题库');
    expect(localStorage.getItem('paxolune.openDrawer')).toBeNull();
  });

  it('asks before it exports a sheet that lacks pictures, and keeps it out of the history', async () => {
    // The content host is out of reach: the puzzle's pictures cannot be had.
    configureKit({
      fetch: (address, init) =>
        address === kitEnvironment.fontUrl ? fetch(address, init) : Promise.reject(new TypeError('no content host')),
    });
    onTestFinished(() => {
      resetKitEnvironment();
      resetPictureCacheForTests();
    });
    const spotDiff: Template = { ...arithmetic, id: 2, code: 'spot-diff', title: '找不同' };
    mounted = await mount(<GeneratorDrawer template={spotDiff} open onClose={() => {}} />);
    await until(() => expect(text()).toContain('部分图片未能载入'));

    await click(buttonWith(document.body, ' 导出 PDF'));
    await until(() => expect(document.querySelector('[role="alertdialog"]')).not.toBeNull());
    expect(text()).toContain('有图片未能载入');
    await click(buttonWith(document.body, '取消'));
    await until(() => expect(document.querySelector('[role="alertdialog"]')).toBeNull());
    expect(downloads).toEqual([]);

    await click(buttonWith(document.body, ' 导出 PDF'));
    await until(() => expect(document.querySelector('[role="alertdialog"]')).not.toBeNull());
    await click(buttonWith(document.body, '仍然导出'));
    await until(() => expect(downloads).toHaveLength(1));
    expect(downloads[0]).toMatch(/^spot-diff-\d+\.pdf$/);
    expect(service.createHistory).not.toHaveBeenCalled();
  });

  it('switches the export format from the menu, remembers it and exports at once', async () => {
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await setSlider('页数', 2);
    await click(buttonWith(document.body, '切换导出格式'));
    await click(document.querySelector('[role="menuitem"]:nth-child(2)'));
    await until(() => expect(downloads).toHaveLength(2));
    expect(downloads[0]).toMatch(/^arithmetic-\d+-1\.png$/);
    expect(downloads[1]).toMatch(/^arithmetic-\d+-2\.png$/);
    expect(localStorage.getItem('paxolune.export.preferred_format')).toBe('image');
    expect(buttonWith(document.body, ' 导出图片')).not.toBeNull();
    expect(buttonWith(document.body, '答案图片')).not.toBeNull();
    await until(() => expect(service.createHistory).toHaveBeenCalledOnce());
  });

  it('stars and unstars the template with the service’s answer', async () => {
    service.listFavorites.mockResolvedValue({ code: 0, msg: 'ok', data: { list: [{ template_code: 'arithmetic' }] } });
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await until(() => expect(buttonWith(document.body, '取消收藏')).not.toBeNull());

    service.removeFavorite.mockResolvedValueOnce({ code: 500, msg: '服务繁忙' });
    await click(buttonWith(document.body, '取消收藏'));
    await until(() => expect(toasts.showToast).toHaveBeenCalledWith('取消收藏失败：服务繁忙', 'error', 100));

    await click(buttonWith(document.body, '取消收藏'));
    await until(() => expect(toasts.showToast).toHaveBeenCalledWith('已取消收藏', 'info', 100));
    expect(buttonWith(document.body, '收藏')).not.toBeNull();

    service.addFavorite.mockResolvedValueOnce(null);
    await click(buttonWith(document.body, '收藏'));
    await until(() => expect(toasts.showToast).toHaveBeenCalledWith('收藏失败：未知错误', 'error', 100));
    await click(buttonWith(document.body, '收藏'));
    await until(() => expect(toasts.showToast).toHaveBeenCalledWith('已收藏 ⭐', 'info', 100));
    expect(JSON.parse(service.addFavorite.mock.calls[1][0].params)).toMatchObject({ pages: 5 });
  });

  it('drops a favourite answer that arrives after the drawer moved to another template', async () => {
    let answer: (value: unknown) => void = () => {};
    service.listFavorites.mockReturnValueOnce(new Promise((resolve) => (answer = resolve)));
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await mounted.rerender(<GeneratorDrawer template={arithmetic} open={false} onClose={() => {}} />);
    await mounted.rerender(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await act(async () => answer({ code: 0, msg: 'ok', data: { list: [{ template_code: 'arithmetic' }] } }));
    expect(buttonWith(document.body, '收藏')).not.toBeNull();
  });

  it('keeps a known favourite when a later request fails', async () => {
    service.listFavorites.mockResolvedValueOnce({ code: 0, msg: 'ok', data: { list: [{ template_code: 'arithmetic' }] } });
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await until(() => expect(buttonWith(document.body, '取消收藏')).not.toBeNull());

    service.listFavorites.mockResolvedValue(null);
    await mounted.rerender(<GeneratorDrawer template={arithmetic} open={false} onClose={() => {}} />);
    await mounted.rerender(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await until(() => expect(service.listFavorites).toHaveBeenCalledTimes(2));
    expect(buttonWith(document.body, '取消收藏')).not.toBeNull();
  });

  it('keeps its sheet while closed and while it shows a template without a generator', async () => {
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await setSlider('页数', 4);
    await mounted.rerender(<GeneratorDrawer template={arithmetic} open={false} onClose={() => {}} />);
    expect(text()).not.toContain('口算练习');
    await mounted.rerender(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    expect(pageLabel()).toBe('第 1 / 4 页');

    const future = { ...arithmetic, code: 'no-such-sheet', title: '未来的模板' };
    await mounted.rerender(<GeneratorDrawer template={future} open onClose={() => {}} />);
    expect(text()).toContain('该生成器还在路上，敬请期待 ✨');
    expect(text()).toContain('开发中');
    await mounted.rerender(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    expect(pageLabel()).toBe('第 1 / 4 页');
  });

  it('offers the child’s stamp only with a current child, and hides the switch when replaying', async () => {
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    expect(text()).not.toContain('专属标识');
    await act(async () => {
      useChildStore.setState({ current: { id: 1, name: '小明', gender: 1, is_default: true } });
    });
    expect(text()).toContain('印上「小明」专属标识');
    const stamp = document.querySelector<HTMLButtonElement>('[role="switch"]');
    expect(stamp?.getAttribute('aria-checked')).toBe('true');
    await click(stamp);
    expect(stamp?.getAttribute('aria-checked')).toBe('false');

    await mounted.rerender(<GeneratorDrawer template={arithmetic} open replayMode onClose={() => {}} />);
    expect(text()).not.toContain('专属标识');
  });

  it('prints through the web view in a browser and reports the sheet as sent', async () => {
    vi.spyOn(window, 'print').mockImplementation(() => {
      setTimeout(() => window.dispatchEvent(new Event('afterprint')), 0);
    });
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await setSlider('页数', 1);
    expect(text()).not.toContain('打印机：');
    await click(buttonWith(document.body, ' 立即打印'));
    await until(() => expect(toasts.showToast).toHaveBeenCalledWith('已发送到打印机', 'info', 100));
    expect(service.createHistory).toHaveBeenCalledOnce();
  });

  it('shows the stored printer in the desktop host and changes it through the picker', async () => {
    installFakeHost({ list_printers: () => [{ name: 'PDF', status: 'idle', is_default: true }] });
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    expect(text()).toContain('打印机：系统默认');
    await click(buttonWith(document.body, '切换'));
    await until(() => expect(text()).toContain('1 台打印机'));
    const picker = document.querySelector('[role="dialog"][aria-label="选择打印机"]')!;
    await click(buttonWith(picker, 'PDF'));
    await click(buttonWith(picker, '保存并使用'));
    expect(text()).toContain('打印机：PDF');
    expect(document.querySelector('[aria-label="选择打印机"][role="dialog"]')).toBeNull();
  });

  it('reports a cancelled desktop print silently and writes no history', async () => {
    const host = installFakeHost({
      'plugin:path|resolve_directory': () => '/home/parent/.cache/paxolune',
      'plugin:path|join': ({ paths }) => (paths as string[]).join('/'),
      'plugin:fs|mkdir': () => null,
      print_pdf_native_dialog: () => 'cancelled',
    });
    mounted = await mount(<GeneratorDrawer template={arithmetic} open onClose={() => {}} />);
    await setSlider('页数', 1);
    await click(buttonWith(document.body, ' 立即打印'));
    await until(() => expect(host.calls.map((call) => call.command)).toContain('print_pdf_native_dialog'));
    await until(() => expect(vi.mocked(console.info)).toHaveBeenCalledWith('[drawer] print_cancelled code=arithmetic'));
    expect(toasts.showToast.mock.calls).toEqual([]);
    expect(service.createHistory).not.toHaveBeenCalled();
  });
});
