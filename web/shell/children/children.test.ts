import { beforeEach, describe, expect, it, vi } from 'vitest';
import { replaceTransport } from '../api/client';
import type { ChildProfile } from '../api/records';
import { ok, reply, scriptedService } from '../../testing/fakeTransport';
import { birthdayInputValue, childAgeLabel, childSummary } from './childInfo';
import { checkChildName } from './ChildDialog';
import { useChildStore } from './childStore';

function child(id: number, fields: Partial<ChildProfile> = {}): ChildProfile {
  return { id, name: `孩子${id}`, gender: 0, is_default: false, avatar_emoji: '🐰', ...fields };
}

beforeEach(() => {
  vi.restoreAllMocks();
  for (const level of ['info', 'warn', 'error'] as const) vi.spyOn(console, level).mockImplementation(() => undefined);
  useChildStore.getState().reset();
});

describe('child store', () => {
  it.each([
    ['keeps the current child by id', 2, [child(1, { is_default: true }), child(2)], 2],
    ['falls back to the first default one when the current one is gone', 9, [child(1), child(3, { is_default: true })], 3],
    ['else takes the first', null, [child(4), child(5)], 4],
    ['is empty for an empty list', 1, [], null],
  ])('refresh %s', async (_n, currentId, list, expected) => {
    if (currentId !== null) useChildStore.setState({ current: child(currentId) });
    replaceTransport(scriptedService(() => ok({ list })).transport);
    await useChildStore.getState().refresh();
    expect(useChildStore.getState().current?.id ?? null).toBe(expected);
    expect(useChildStore.getState()).toMatchObject({ loaded: true, loading: false, list });
  });

  it('a failed refresh keeps the list, is marked loaded and logs the refusal', async () => {
    useChildStore.setState({ list: [child(1)], current: child(1) });
    replaceTransport(scriptedService(() => reply(200, { code: 7, msg: 'nope' })).transport);
    await useChildStore.getState().refresh();
    expect(useChildStore.getState()).toMatchObject({ loaded: true, loading: false, current: { id: 1 } });
    expect(console.warn).toHaveBeenCalledWith('[child] refresh_failed code=7 msg=nope');
  });

  it('upsert replaces by id and makes the first child current', () => {
    const { upsert } = useChildStore.getState();
    upsert(child(1));
    upsert(child(2));
    expect(useChildStore.getState().current?.id).toBe(1);
    upsert(child(1, { name: '新名字' }));
    expect(useChildStore.getState().list.map((c) => c.name)).toEqual(['新名字', '孩子2']);
    expect(useChildStore.getState().current?.name).toBe('新名字');
  });

  it('remove of the current child moves on to the first remaining one, or none', () => {
    useChildStore.setState({ list: [child(1), child(2)], current: child(2) });
    useChildStore.getState().remove(2);
    expect(useChildStore.getState().current?.id).toBe(1);
    useChildStore.getState().remove(1);
    expect(useChildStore.getState().current).toBeNull();
  });
});

describe('birthday, age and summary', () => {
  const today = new Date(2026, 11, 17); // 17 December 2026, local time

  it.each([
    ['2021-12-17', '5 岁'],
    ['2021-12-18', '4 岁'],
    ['2021-11-30', '5 岁'],
    ['2026-12-17', '0 岁'],
    ['1996-12-17', '30 岁'],
    ['1995-12-17', ''],
    ['2027-01-01', ''],
    ['2021-12-17T08:00:00+08:00', '5 岁'],
    ['17.12.2021', ''],
    ['', ''],
    [null, ''],
  ])('childAgeLabel(%j) is %j', (birthday, label) => {
    expect(childAgeLabel(birthday, today)).toBe(label);
  });

  it('takes the leading date of a birthday with a time part', () => {
    expect(birthdayInputValue('2020-05-01T00:00:00Z')).toBe('2020-05-01');
    expect(birthdayInputValue('May 1')).toBe('');
  });

  it.each([
    [{ gender: 1, birthday: '2020-05-01T00:00:00Z' }, '男孩 · 生日 2020-05-01'],
    [{ gender: 2, birthday: null }, '女孩'],
    [{ gender: 0, birthday: '2020-05-01' }, '生日 2020-05-01'],
    [{ gender: 0, birthday: null }, '未填写更多信息'],
  ])('childSummary(%j)', (fields, summary) => {
    expect(childSummary(fields)).toBe(summary);
  });

  it.each([
    ['  小米粒  ', { name: '小米粒' }],
    ['一二三四五六七八九十一二', { name: '一二三四五六七八九十一二' }],
    ['一二三四五六七八九十一二三', { error: '姓名最多 12 个字' }],
    ['   ', { error: '请填写孩子姓名' }],
  ])('checkChildName(%j)', (input, result) => {
    expect(checkChildName(input)).toEqual(result);
  });
});
