import { afterEach, describe, expect, it, vi } from 'vitest';
import { buttonWith, click, mount, type Mounted } from '../testing/mountInBrowser';
import { GeneratorGuard } from './DrawerParts';

let mounted: Mounted | null = null;
afterEach(async () => {
  await mounted?.unmount();
  mounted = null;
  vi.restoreAllMocks();
});

function Panel({ fail }: { fail: boolean }) {
  if (fail) throw new Error('pool is empty');
  return <p>panel</p>;
}

describe('GeneratorGuard', () => {
  it('keeps a generator that throws on odd parameters from blanking the app, and lets it try again', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const onReset = vi.fn();
    mounted = await mount(
      <GeneratorGuard resetKey="a" onReset={onReset}>
        <Panel fail />
      </GeneratorGuard>,
    );
    expect(mounted.container.textContent).toContain('这组参数无法显示：pool is empty');
    await click(buttonWith(mounted.container, '恢复默认参数'));
    expect(onReset).toHaveBeenCalledOnce();

    await mounted.rerender(
      <GeneratorGuard resetKey="b" onReset={onReset}>
        <Panel fail={false} />
      </GeneratorGuard>,
    );
    expect(mounted.container.textContent).toBe('panel');
  });
});
