import { describe, expect, it, vi } from 'vitest';
import { click, mountForEachTest, typeInto } from '../../testing/render';
import { ChildNameField, DecorationSwitch, PageCountSlider, PresetList, SliderSection, SwitchRow, TopicGrid, type ParamPreset } from './controls';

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

  it('leaves the limit out of a page count whose panel names none', async () => {
    await view.render(<PageCountSlider count={5} limit={20} limitText={null} onChange={vi.fn()} perPage={20} unit="题" />);
    expect(view.host.textContent).not.toContain('最多');
    expect(view.host.textContent).toContain('共 5 页 × 20 题 / 页 = 100 题');
  });

  it('keeps a slider within its range and names it by its label', async () => {
    const onChange = vi.fn();
    await view.render(<SliderSection label="每页题数" value={40} valueText="40 题" min={10} max={30} onChange={onChange} />);
    const slider = view.host.querySelector('input[type="range"]') as HTMLInputElement;
    expect(slider.getAttribute('aria-label')).toBe('每页题数');
    expect([slider.min, slider.max, slider.value]).toEqual(['10', '30', '30']);
    await typeInto(slider, '12');
    expect(onChange).toHaveBeenCalledWith(12);
  });

  it('applies a preset with one click and shows its label, action and hint', async () => {
    const onApply = vi.fn();
    const presets: ParamPreset[] = [
      { key: 'first', label: '一年级', hint: '20 以内加减', values: { difficulty: 'medium', perPage: 20 } },
      { key: 'second', label: '二年级', hint: '100 以内', values: { difficulty: 'hard' } },
    ];
    await view.render(<PresetList presets={presets} onApply={onApply} />);
    const buttons = [...view.host.querySelectorAll('button')];
    expect(view.host.textContent).toContain('一键预设');
    expect(buttons.map((b) => b.textContent)).toEqual(['一年级应用 →20 以内加减', '二年级应用 →100 以内']);
    await click(buttons[1]);
    expect(onApply).toHaveBeenCalledWith({ difficulty: 'hard' });
  });

  it('cuts a child name to its limit', async () => {
    const onChange = vi.fn();
    await view.render(<ChildNameField value="" placeholder="小明" limit={4} onChange={onChange} note="标题里" />);
    expect(view.host.textContent).toContain('孩子姓名 （可选）');
    const field = view.host.querySelector('input[type="text"]') as HTMLInputElement;
    expect(field.placeholder).toBe('小明');
    await typeInto(field, '欧阳小明明');
    expect(onChange).toHaveBeenLastCalledWith('欧阳小明');
  });

  it('dims a switch the other settings exclude and keeps it from moving', async () => {
    const onChange = vi.fn();
    await view.render(<SwitchRow title="田字格描红" hint="仅大卡片模式可用" checked={false} onChange={onChange} disabled />);
    const toggle = view.host.querySelector('[role="switch"]') as HTMLButtonElement;
    expect(toggle.getAttribute('aria-label')).toBe('田字格描红');
    expect(toggle.matches(':disabled')).toBe(true);
    await click(toggle);
    expect(onChange).not.toHaveBeenCalled();
  });
});
