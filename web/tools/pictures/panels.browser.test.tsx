import { describe, expect, it, vi } from 'vitest';
import { click, mountForEachTest } from '../../testing/render';
import { coloringGenerator } from './coloring';
import { colorTraceGenerator } from './color-trace';
import { matchingGenerator } from './matching';
import { peekabooGenerator } from './peekaboo';
import { SETTLE_LIMIT_MS } from '../../testing/settle';

const view = mountForEachTest();
const button = (text: string) => [...view.host.querySelectorAll('button')].find((b) => b.textContent?.startsWith(text)) as HTMLButtonElement;

describe('picture sheet panels', () => {
  it('coloring: a picture topic without hard pictures switches to easy and disables hard', async () => {
    const onChange = vi.fn();
    const { ParamsPanel, defaultParams } = coloringGenerator;
    await view.render(<ParamsPanel params={{ ...defaultParams, difficulty: 'hard' }} onChange={onChange} />);
    await click(button('童话想象'));
    const next = onChange.mock.calls[0][0];
    expect(next).toMatchObject({ style: 'picture', pictureTopic: 'fairy-imagination', difficulty: 'easy', count: 1 });
    await view.render(<ParamsPanel params={next} onChange={onChange} />);
    expect(button('复杂').disabled).toBe(true);
    expect(button('简单').disabled).toBe(false);
    // A single family highlights the whole-set button.
    await view.render(<ParamsPanel params={{ ...defaultParams, style: 'owl' }} onChange={onChange} />);
    expect(button('全部图样').getAttribute('aria-pressed')).toBe('true');
  });

  it('peekaboo: a count above the topic cap is reported back as the cap at once', async () => {
    const onChange = vi.fn();
    const { ParamsPanel, defaultParams } = peekabooGenerator;
    await view.render(<ParamsPanel params={{ ...defaultParams, topic: 'small-pets', pairs: 6, count: 4 }} onChange={onChange} />);
    await vi.waitFor(() => expect(onChange).toHaveBeenCalledWith(expect.objectContaining({ count: 2 })), { timeout: SETTLE_LIMIT_MS });
  });

  it('colour tracing: a topic keeps the count within its pictures and names its limit', async () => {
    const onChange = vi.fn();
    const { ParamsPanel, defaultParams } = colorTraceGenerator;
    await view.render(<ParamsPanel params={{ ...defaultParams, count: 20 }} onChange={onChange} />);
    await click(button('花卉'));
    expect(onChange).toHaveBeenCalledWith(expect.objectContaining({ topic: 'flowers', count: 14 }));
    await view.render(<ParamsPanel params={onChange.mock.calls[0][0]} onChange={onChange} />);
    expect(view.host.textContent).toContain('「花卉」主题共 14 个素材，最多生成 14 页不重复。需要更多请切到「随机混合」。');
  });

  it('matching: says when a shadow topic is matched in colour', async () => {
    const { ParamsPanel, defaultParams } = matchingGenerator;
    await view.render(<ParamsPanel params={{ ...defaultParams, topic: 'world-flags', mode: 'shadow' }} onChange={() => {}} />);
    expect(view.host.textContent).toContain('左边改为彩色图案');
    await view.render(<ParamsPanel params={{ ...defaultParams, topic: 'farm', mode: 'shadow' }} onChange={() => {}} />);
    expect(view.host.textContent).not.toContain('左边改为彩色图案');
  });
});
