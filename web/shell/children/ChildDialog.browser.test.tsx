import { act } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { click, mountForEachTest, typeInto } from '../../testing/render';
import { replaceTransport } from '../api/client';
import type { ChildProfile } from '../api/records';
import { deferred, ok, reply, scriptedService, type SentRequest } from '../../testing/fakeTransport';
import { ChildDialog } from './ChildDialog';
import { useChildStore } from './childStore';
import { settleLimit } from '../../testing/settle';

const view = mountForEachTest();

function button(text: string): HTMLButtonElement {
  const found = [...view.host.querySelectorAll('button')].find((b) => b.textContent?.trim() === text);
  if (!found) throw new Error(`no button ${text}`);
  return found;
}

const nameField = () => view.host.querySelector('input:not([type=date])') as HTMLInputElement;
const errorLine = () => view.host.querySelector('[role=alert]')?.textContent ?? '';
const backdrop = () => view.host.querySelector('.bg-black\\/30') as HTMLElement;

const MILI: ChildProfile = { id: 7, name: '米粒', gender: 2, birthday: '2021-03-04T00:00:00Z', avatar_emoji: '🐼', is_default: true };

async function open(child: ChildProfile | null, onClose = vi.fn()) {
  await view.render(<ChildDialog open child={child} onClose={onClose} />);
  return onClose;
}

beforeEach(() => {
  useChildStore.getState().reset();
});

describe('child dialog', () => {
  it('adds a child with the chosen fields and makes it current', async () => {
    let sent: SentRequest[] = [];
    const service = scriptedService((r) => ok({ id: 11, ...(r.json as object) }));
    sent = service.sent;
    replaceTransport(service.transport);
    const onClose = await open(null);
    expect(view.host.textContent).toContain('添加孩子档案');
    await typeInto(nameField(), '  小米粒 ');
    await click(button('男孩'));
    await click(button('🦊'));
    await click(button('添加'));
    expect(sent[0].path).toBe('/api/v1/paxolune/child/create');
    expect(sent[0].body).toBe('{"name":"小米粒","gender":1,"avatar_emoji":"🦊","is_default":true,"preferences":"{}"}');
    expect(useChildStore.getState().current).toMatchObject({ id: 11, name: '小米粒' });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('cuts the name at 12 characters and refuses a blank one without a request', async () => {
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    await open(null);
    await typeInto(nameField(), '一二三四五六七八九十一二三');
    expect(nameField().value).toBe('一二三四五六七八九十一二');
    await typeInto(nameField(), '    ');
    await click(button('添加'));
    expect(errorLine()).toBe('请填写孩子姓名');
    expect(service.sent).toEqual([]);
  });

  it('fills the fields of the child being edited, birthday cut to its date', async () => {
    replaceTransport(scriptedService(() => ok()).transport);
    await open(MILI);
    expect(view.host.textContent).toContain('编辑孩子档案');
    expect(nameField().value).toBe('米粒');
    expect((view.host.querySelector('input[type=date]') as HTMLInputElement).value).toBe('2021-03-04');
    expect(button('🐼').getAttribute('aria-pressed')).toBe('true');
    expect(button('女孩').getAttribute('aria-pressed')).toBe('true');
  });

  it('keeps the dialog open with the service message when a save is refused', async () => {
    replaceTransport(scriptedService(() => reply(200, { code: 3, msg: '名字重复' })).transport);
    const onClose = await open(MILI);
    await click(button('保存'));
    expect(errorLine()).toBe('名字重复');
    expect(onClose).not.toHaveBeenCalled();
    replaceTransport(scriptedService(() => reply(502, '<html/>')).transport);
    await click(button('保存'));
    expect(errorLine()).toBe('保存失败');
  });

  it('ignores the backdrop and disables its buttons while saving', async () => {
    const answer = deferred<void>();
    replaceTransport(
      scriptedService(async (r) => {
        await answer.promise;
        return ok({ ...MILI, ...(r.json as object) });
      }).transport,
    );
    const onClose = await open(MILI);
    await click(button('保存'));
    await click(backdrop());
    await act(async () => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', cancelable: true }));
    });
    expect(onClose).not.toHaveBeenCalled();
    expect(button('取消').disabled).toBe(true);
    expect(button('处理中…').disabled).toBe(true);
    await act(async () => answer.resolve());
    await vi.waitFor(() => expect(onClose).toHaveBeenCalledTimes(1), settleLimit);
  });

  it('closes on Escape like its close button', async () => {
    const onClose = await open(MILI);
    await act(async () => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', cancelable: true }));
    });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('deletes after a confirmation, and the page falls back to no child', async () => {
    useChildStore.setState({ list: [MILI], current: MILI, loaded: true });
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    const onClose = await open(MILI);
    await click(button('删除此档案'));
    expect(view.host.textContent).toContain('确认删除？此操作不可恢复');
    await click(button('取消'));
    expect(view.host.textContent).not.toContain('确认删除？');
    await click(button('删除此档案'));
    await click(button('确认删除'));
    expect(service.sent.map((r) => [r.path, r.body])).toEqual([['/api/v1/paxolune/child/delete', '{"id":7}']]);
    expect(useChildStore.getState().current).toBeNull();
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
