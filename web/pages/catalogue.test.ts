import { describe, expect, it, vi } from 'vitest';
import type { Template } from '../shell/api/records';
import { categorySections, historyTime, isInDevelopment, isUsable, sortedForDisplay, topicBannerStats, withAlpha } from './catalogue';
import { categoryPageIcon } from './categoryPageIcons';
import { Calculator, GitBranch, Link2 } from 'lucide-react';

function template(fields: Partial<Template>): Template {
  return {
    id: 1,
    code: 'arithmetic',
    title: '口算练习',
    description: '',
    category: 'learn',
    icon: 'calculator',
    status: 1,
    sort_order: 0,
    tags: [],
    ...fields,
  };
}

describe('withAlpha', () => {
  it.each([
    ['#3B82F6', 0.18, '#3B82F62e'],
    ['3B82F6', 1, '#3B82F6ff'],
    ['  #fb923c ', 0, '#fb923c00'],
    ['#3B82F6', 2, '#3B82F6ff'],
    ['#3B82F6', -1, '#3B82F600'],
    ['blue', 0.5, 'blue'],
    ['#FFF', 0.5, '#FFF'],
    ['', 0.5, ''],
    [undefined, 0.5, undefined],
  ])('%j at %s gives %j', (colour, alpha, expected) => {
    expect(withAlpha(colour, alpha)).toBe(expected);
  });
});

describe('which templates show and open', () => {
  it.each([
    [1, 'arithmetic', true, false],
    [2, 'arithmetic', false, true],
    [1, 'no-such-sheet', false, true],
    [2, 'no-such-sheet', false, true],
    [7, 'arithmetic', false, true],
  ])('status %i with code %s: opens %s, in development %s', (status, code, usable, wip) => {
    const t = template({ status, code });
    expect(isUsable(t)).toBe(usable);
    expect(isInDevelopment(t)).toBe(wip);
  });

  it('leaves hidden templates out and sorts by sort_order, ties in service order', () => {
    const list = [
      template({ id: 1, code: 'a', sort_order: 3 }),
      template({ id: 2, code: 'b', sort_order: 1 }),
      template({ id: 3, code: 'hidden', sort_order: 0, status: 0 }),
      template({ id: 4, code: 'c', sort_order: 1 }),
    ];
    expect(sortedForDisplay(list).map((t) => t.code)).toEqual(['b', 'c', 'a']);
  });

  it('groups by category in the sidebar’s order and leaves empty categories out', () => {
    const list = [
      template({ code: 'maze', category: 'puzzle' }),
      template({ code: 'arithmetic', category: 'learn' }),
      template({ code: 'secret', category: 'craft', status: 0 }),
      template({ code: 'odd', category: 'unknown' }),
    ];
    expect(categorySections(list).map((s) => [s.category, s.label, s.templates.map((t) => t.code)])).toEqual([
      ['learn', '学习练习', ['arithmetic']],
      ['puzzle', '益智游戏', ['maze']],
    ]);
  });
});

describe('topicBannerStats', () => {
  it('counts every item as a kind but only registered generators’ pages', () => {
    const stats = topicBannerStats({
      items: [
        { id: 1, template_code: 'arithmetic', caption: '', recommended_params: '{"pages":3}' },
        { id: 2, template_code: 'arithmetic', caption: '', recommended_params: '' },
        { id: 3, template_code: 'no-such-sheet', caption: '', recommended_params: '{"count":9}' },
      ],
    });
    expect(stats).toEqual({ types: 3, pages: 8 });
  });

  it('brings runaway recommended page counts into range and survives broken texts', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const stats = topicBannerStats({
      items: [
        { id: 1, template_code: 'arithmetic', caption: '', recommended_params: '{"pages":1e12}' },
        { id: 2, template_code: 'arithmetic', caption: '', recommended_params: '{not json' },
      ],
    });
    expect(stats).toEqual({ types: 2, pages: 20 + 5 });
    expect(topicBannerStats({ items: undefined as never })).toEqual({ types: 0, pages: 0 });
  });
});

describe('category page icons', () => {
  it('shows the branching line for "dot", knows its two own keys and falls back to the calculator', () => {
    expect(categoryPageIcon('dot')).toBe(GitBranch);
    expect(categoryPageIcon('link-2')).toBe(Link2);
    expect(categoryPageIcon('nope')).toBe(Calculator);
    expect(categoryPageIcon('toString')).toBe(Calculator);
    expect(categoryPageIcon(undefined)).toBe(Calculator);
  });
});

describe('historyTime', () => {
  it('shows an unreadable time as it came', () => {
    expect(historyTime('not a time')).toBe('not a time');
    expect(historyTime('2026-12-17T08:30:00+08:00')).toMatch(/2026/);
  });
});
