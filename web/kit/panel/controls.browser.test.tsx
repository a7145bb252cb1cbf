import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DecorationSwitch, PageCountSlider, TopicGrid } from './controls';

let host: HTMLDivElement;
let root: Root;

async function render(node: React.ReactNode) {
  await act(async () => root.render(node));
}

beforeEach(() => {
  (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
  host = document.createElement('div');
  document.body.append(host);
  root = createRoot(host);
});
afterEach(async () => {
  await act(async () => root.unmount());
  host.remove();
});

describe('shared panel controls', () => {
  it('offers the random mix first, then the topics in table order', async () => {
    const onSelect = vi.fn();
    await render(
      <TopicGrid topics={[{ key: 'fruit', label: '水果' }, { key: 'sea', label: '海洋' }]} value="sea" onSelect={onSelect} />,
    );
    const buttons = [...host.querySelectorAll('button')];
    expect(host.textContent).toContain('主题');
    expect(buttons.map((b) => b.textContent)).toEqual(['随机混合', '水果', '海洋']);
    expect(buttons.map((b) => b.getAttribute('aria-pressed'))).toEqual(['false', 'false', 'true']);
    await act(async () => buttons[0].click());
    expect(onSelect).toHaveBeenCalledWith('random');
  });

  it('shows a page count above its limit at the limit and writes what the slider gives', async () => {
    const onChange = vi.fn();
    await render(<PageCountSlider count={12} limit={8} onChange={onChange} perPage={6} unit="卡" />);
    const slider = host.querySelector('input[type="range"]') as HTMLInputElement;
    expect(slider.max).toBe('8');
    expect(slider.value).toBe('8');
    expect(host.textContent).toContain('12 页');
    expect(host.textContent).toContain('/ 最多 8 页');
    expect(host.textContent).toContain('共 12 页 × 6 卡 / 页 = 72 卡');
    const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
    await act(async () => {
      setValue.call(slider, '3');
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    });
    expect(onChange).toHaveBeenCalledWith(3);
  });

  it('switches decoration with the standard wording unless a panel gives its own', async () => {
    const onChange = vi.fn();
    await render(<DecorationSwitch checked={true} onChange={onChange} />);
    expect(host.textContent).toContain('奶油纸面');
    expect(host.textContent).toContain('关掉则用纯白底，更省墨');
    const toggle = host.querySelector('[role="switch"]') as HTMLButtonElement;
    expect(toggle.getAttribute('aria-checked')).toBe('true');
    await act(async () => toggle.click());
    expect(onChange).toHaveBeenCalledWith(false);
  });
});
