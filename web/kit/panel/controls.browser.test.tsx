import { describe, expect, it, vi } from 'vitest';
import { click, mountForEachTest, typeInto } from '../../testing/render';
import { DecorationSwitch, PageCountSlider, TopicGrid } from './controls';

const view = mountForEachTest();

describe('shared panel controls', () => {
  it('offers the random mix first, then the topics in table order', async () => {
    const onSelect = vi.fn();
    await view.render(
      <TopicGrid topics={[{ key: 'fruit', label: '水果' }, { key: 'sea', label: '海洋' }]} value="sea" onSelect={onSelect} />,
    );
    const buttons = [...view.host.querySelectorAll('button')];
    expect(view.host.textContent).toContain('主题');
    expect(buttons.map((b) => b.textContent)).toEqual(['随机混合', '水果', '海洋']);
    expect(buttons.map((b) => b.getAttribute('aria-pressed'))).toEqual(['false', 'false', 'true']);
    await click(buttons[0]);
    expect(onSelect).toHaveBeenCalledWith('random');
  });

  it('shows a page count above its limit at the limit and writes what the slider gives', async () => {
    const onChange = vi.fn();
    await view.render(<PageCountSlider count={12} limit={8} onChange={onChange} perPage={6} unit="卡" />);
    const slider = view.host.querySelector('input[type="range"]') as HTMLInputElement;
    expect(slider.max).toBe('8');
    expect(slider.value).toBe('8');
    expect(view.host.textContent).toContain('12 页');
    expect(view.host.textContent).toContain('/ 最多 8 页');
    expect(view.host.textContent).toContain('共 12 页 × 6 卡 / 页 = 72 卡');
    await typeInto(slider, '3');
    expect(onChange).toHaveBeenCalledWith(3);
  });

  it('switches decoration with the standard wording unless a panel gives its own', async () => {
    const onChange = vi.fn();
    await view.render(<DecorationSwitch checked={true} onChange={onChange} />);
    expect(view.host.textContent).toContain('奶油纸面');
    expect(view.host.textContent).toContain('关掉则用纯白底，更省墨');
    const toggle = view.host.querySelector('[role="switch"]') as HTMLButtonElement;
    expect(toggle.getAttribute('aria-checked')).toBe('true');
    await click(toggle);
    expect(onChange).toHaveBeenCalledWith(false);
  });
});
