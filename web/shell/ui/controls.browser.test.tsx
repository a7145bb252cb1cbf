import { afterEach, describe, expect, it, vi } from 'vitest';
import { mountForEachTest } from '../../testing/render';
import { BrandLogo } from './BrandLogo';
import { Button } from './Button';
import { Input } from './Input';
import { showToast, showWipToast } from './toast';

// After-hooks run last registered first: this one, registered before the view, runs once the
// view is taken down.
afterEach(() => {
  vi.useRealTimers();
});

const view = mountForEachTest();

describe('Button', () => {
  it('while loading shows the busy text, is disabled and ignores clicks', async () => {
    const onClick = vi.fn();
    await view.render(
      <Button loading onClick={onClick}>
        保存
      </Button>,
    );
    const button = view.host.querySelector('button')!;
    expect(button.textContent).toBe('处理中…');
    expect(button.disabled).toBe(true);
    expect(button.querySelector('.animate-pulse')).not.toBeNull();
    button.click();
    expect(onClick).not.toHaveBeenCalled();
  });

  it('merges the caller class last and passes attributes through', async () => {
    await view.render(
      <Button size="sm" variant="outline" className="px-8" aria-label="x" data-k="v">
        好
      </Button>,
    );
    const button = view.host.querySelector('button')!;
    expect(button.className).toContain('px-8');
    expect(button.className).not.toContain('px-3');
    expect(button.className).toContain('h-8');
    expect(button.getAttribute('data-k')).toBe('v');
    expect(button.type).toBe('button');
  });
});

describe('Input', () => {
  it('shows the red border only when invalid', async () => {
    await view.render(<Input invalid defaultValue="x" />);
    expect(view.host.querySelector('input')!.className).toContain('border-[#F87171]');
    await view.render(<Input defaultValue="x" />);
    expect(view.host.querySelector('input')!.className).toContain('border-line');
    expect(view.host.querySelector('input')!.className).not.toContain('F87171');
  });
});

describe('BrandLogo', () => {
  it('is 32 px by default, labelled, with five paths', async () => {
    await view.render(<BrandLogo />);
    const svg = view.host.querySelector('svg')!;
    expect(svg.getAttribute('width')).toBe('32');
    expect(svg.getAttribute('height')).toBe('32');
    expect(svg.getAttribute('aria-label')).toBe('禾萤');
    expect(svg.querySelectorAll('path')).toHaveLength(5);
  });
});

describe('toasts', () => {
  it('shows markup as text', () => {
    const toast = showToast('<b>粗体</b><img src=x onerror=alert(1)>', 'error', 100);
    expect(toast.textContent).toBe('<b>粗体</b><img src=x onerror=alert(1)>');
    expect(toast.querySelector('b, img')).toBeNull();
    expect(toast.style.zIndex).toBe('100');
    expect(getComputedStyle(toast).backgroundColor).toBe('rgb(220, 38, 38)');
    toast.remove();
  });

  it('stacks messages and removes each 2.4 s after its own start', () => {
    vi.useFakeTimers();
    const first = showToast('一');
    vi.advanceTimersByTime(100);
    const second = showToast('二', 'warn', 60);
    expect(document.body.lastElementChild).toBe(second);
    expect(getComputedStyle(first).bottom).toBe(getComputedStyle(second).bottom);
    vi.advanceTimersByTime(2_300);
    expect(first.isConnected).toBe(false);
    expect(second.isConnected).toBe(true);
    vi.advanceTimersByTime(100);
    expect(second.isConnected).toBe(false);
  });

  it('tells of work in progress for 1.8 s', () => {
    vi.useFakeTimers();
    const toast = showWipToast(80);
    expect(toast.textContent).toBe('该功能开发中，敬请期待 ✨');
    expect(getComputedStyle(toast).backgroundColor).toBe('rgb(31, 41, 55)');
    vi.advanceTimersByTime(1_799);
    expect(toast.isConnected).toBe(true);
    vi.advanceTimersByTime(1);
    expect(toast.isConnected).toBe(false);
  });
});
