import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { buttonWith, click, installFakeHost, mount, until, type Mounted } from '../testing/mountInBrowser';
import { PrinterPicker } from './PrinterPicker';
import { PREFERRED_PRINTER_KEY } from './settings';

const PRINTERS = [
  { name: 'PDF', status: 'idle', is_default: true },
  { name: '书房打印机', status: 'disabled', is_default: false },
  { name: 'Office', status: 'printing', is_default: false },
];

let mounted: Mounted | null = null;
let host: ReturnType<typeof installFakeHost> | null = null;

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'info').mockImplementation(() => {});
});
afterEach(async () => {
  await mounted?.unmount();
  mounted = null;
  host?.remove();
  host = null;
  vi.restoreAllMocks();
});

function checkedTitle(container: HTMLElement): string | null {
  const checked = container.querySelector('[role="radio"][aria-checked="true"]');
  return checked?.querySelector('span span')?.textContent ?? null;
}

describe('PrinterPicker', () => {
  it('lists the host’s printers with their states and saves the choice', async () => {
    host = installFakeHost({ list_printers: () => PRINTERS });
    const onPicked = vi.fn();
    mounted = await mount(<PrinterPicker open onPicked={onPicked} onClose={() => {}} />);
    const { container } = mounted;
    await until(() => expect(container.textContent).toContain('3 台打印机'));
    expect(container.textContent).toContain('可用');
    expect(container.textContent).toContain('离线 / 暂停');
    expect(container.textContent).toContain('正在打印');
    expect(checkedTitle(container)).toBe('使用系统默认');
    expect(buttonWith(container, '书房打印机')?.disabled).toBe(true);

    await click(buttonWith(container, 'Office'));
    await click(buttonWith(container, '保存并使用'));
    expect(localStorage.getItem(PREFERRED_PRINTER_KEY)).toBe('Office');
    expect(onPicked).toHaveBeenCalledExactlyOnceWith('Office');
    expect(console.info).toHaveBeenCalledWith('[printer-picker] saved preferred=%s', 'Office');
  });

  it('keeps a stored printer that went offline unless another one is chosen', async () => {
    localStorage.setItem(PREFERRED_PRINTER_KEY, '书房打印机');
    host = installFakeHost({ list_printers: () => PRINTERS });
    const onPicked = vi.fn();
    mounted = await mount(
      <PrinterPicker open reason="preferred-unavailable" preferredHint="书房打印机" onPicked={onPicked} onClose={() => {}} />,
    );
    const { container } = mounted;
    await until(() => expect(container.textContent).toContain('3 台打印机'));
    expect(container.textContent).toContain('上次选的打印机「书房打印机」当前不可用，换一个再试。');
    expect(checkedTitle(container)).toBeNull();
    await click(buttonWith(container, '保存并使用'));
    expect(localStorage.getItem(PREFERRED_PRINTER_KEY)).toBe('书房打印机');
    expect(onPicked).toHaveBeenCalledWith('书房打印机');
  });

  it('offers only the system default outside the desktop host, and saving it clears the preference', async () => {
    localStorage.setItem(PREFERRED_PRINTER_KEY, 'Gone');
    const onPicked = vi.fn();
    const onClose = vi.fn();
    mounted = await mount(<PrinterPicker open onPicked={onPicked} onClose={onClose} />);
    const { container } = mounted;
    await until(() => expect(container.textContent).toContain('0 台打印机'));
    expect(container.querySelectorAll('[role="radio"]')).toHaveLength(1);
    expect(checkedTitle(container)).toBeNull();
    await click(buttonWith(container, '使用系统默认'));
    await click(buttonWith(container, '保存并使用'));
    expect(localStorage.getItem(PREFERRED_PRINTER_KEY)).toBeNull();
    expect(onPicked).toHaveBeenCalledWith(null);

    await click(buttonWith(container, '关闭'));
    await click(buttonWith(container, '取消'));
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it('renders nothing while closed and reloads the list each time it opens', async () => {
    host = installFakeHost({ list_printers: () => PRINTERS.slice(0, 1) });
    const props = { onPicked: () => {}, onClose: () => {} };
    mounted = await mount(<PrinterPicker open={false} {...props} />);
    expect(mounted.container.innerHTML).toBe('');
    await mounted.rerender(<PrinterPicker open {...props} />);
    await until(() => expect(mounted!.container.textContent).toContain('1 台打印机'));
    await mounted.rerender(<PrinterPicker open={false} {...props} />);
    await mounted.rerender(<PrinterPicker open {...props} />);
    await until(() => expect(host!.calls.filter((c) => c.command === 'list_printers')).toHaveLength(2));
  });
});
