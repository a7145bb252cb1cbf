import { describe, expect, it } from 'vitest';
import { mergeClassNames, type ClassValue } from '../ui/mergeClassNames';
import { headerIdentity } from './headerIdentity';
import { CATEGORY_NAV, HOME_NAV, isNavItemActive, MINE_NAV } from './nav';

describe('sidebar', () => {
  it.each([
    ['/', ['/']],
    ['/category/learn', ['/category/learn']],
    ['/category/learn/extra', ['/category/learn']],
    ['/category/learning', []],
    ['/favorites', ['/favorites']],
    ['/profile', []],
  ])('on %s the active items are %j', (pathname, active) => {
    const all = [...HOME_NAV, ...CATEGORY_NAV, ...MINE_NAV];
    expect(all.filter((item) => isNavItemActive(item, pathname)).map((item) => item.to)).toEqual(active);
  });

  it('lists the categories in their display order', () => {
    expect(CATEGORY_NAV.map((item) => item.label)).toEqual(['学习练习', '益智游戏', '手工美劳', '知识卡片', '故事绘本', '亲子互动']);
  });
});

describe('header identity', () => {
  it.each([
    ['a current child', { name: '米粒', avatar_emoji: '🐼' }, 'p@x.cn', { avatar: '🐼', avatarIsEmoji: true, label: '米粒' }],
    ['a child without an avatar', { name: '米粒', avatar_emoji: '' }, 'p@x.cn', { avatar: 'P', avatarIsEmoji: false, label: '米粒' }],
    ['only the e-mail', null, 'parent@x.cn', { avatar: 'P', avatarIsEmoji: false, label: 'parent@x.cn' }],
    ['neither', null, null, { avatar: '我', avatarIsEmoji: false, label: '未登录' }],
  ])('with %s', (_n, child, email, expected) => {
    expect(headerIdentity(child, email)).toEqual(expected);
  });
});

describe('mergeClassNames', () => {
  it.each([
    [['h-10 px-4', 'px-3'], 'h-10 px-3'],
    [['bg-line2 text-ink', 'bg-white'], 'text-ink bg-white'],
    [['text-sm text-muted-foreground', 'text-primary'], 'text-sm text-primary'],
    [['shadow-card', 'shadow-card-hover'], 'shadow-card-hover'],
    [['animate-fade-in', 'animate-pulse'], 'animate-pulse'],
    [['a', ['b', ['c']], { d: true, e: false, f: 0 }, null, undefined, false, ''], 'a b c d'],
  ])('%j gives %j', (values, expected) => {
    expect(mergeClassNames(...(values as ClassValue[]))).toBe(expected);
  });
});
