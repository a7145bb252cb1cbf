import { beforeEach, describe, expect, it, vi } from 'vitest';
import { Calculator, Scissors } from 'lucide-react';
import { replaceTransport } from '../api/client';
import type { Template } from '../api/records';
import { deferred, ok, reply, scriptedService } from '../../testing/fakeTransport';
import { categoryColors, CATEGORY_ORDER, CATEGORY_LABELS } from './categories';
import { parseParamsSnapshot, parseRecommendedParams } from './savedParams';
import { templateIcon } from './templateIcons';
import { searchTemplates, TEMPLATE_TTL_MS, useTemplateStore } from './templateStore';

let nextId = 1;
function template(fields: Partial<Template>): Template {
  const id = nextId++;
  return {
    id,
    code: `t${id}`,
    title: '',
    description: '',
    category: 'learn',
    icon: 'calculator',
    status: 1,
    sort_order: id,
    tags: [],
    ...fields,
  };
}

beforeEach(() => {
  vi.restoreAllMocks();
  for (const level of ['info', 'warn', 'error'] as const) vi.spyOn(console, level).mockImplementation(() => undefined);
});

describe('search ranking', () => {
  it.each([
    ['title and description', { title: '迷宫乐园', description: '走迷宫' }, 4, 'title'],
    ['a tag and the description', { tags: ['迷宫', '专注'], description: '走迷宫' }, 3, 'tags'],
    ['two tags count once', { tags: ['迷宫一', '迷宫二'] }, 2, 'tags'],
    ['only the description', { description: '大迷宫' }, 1, 'description'],
    ['title, tag, description', { title: '迷宫', tags: ['迷宫'], description: '迷宫' }, 6, 'title'],
  ])('%s', (_n, fields, score, matchedField) => {
    const hits = searchTemplates([template({ category: 'craft', ...fields })], '迷宫');
    expect(hits).toHaveLength(1);
    expect(hits[0]).toMatchObject({ score, matchedField });
  });

  it('finds a category by its Chinese label, never by its key', () => {
    const list = [template({ category: 'puzzle', title: '数独' }), template({ category: 'learn', title: 'puzzle' })];
    expect(searchTemplates(list, '益智').map((h) => [h.template.title, h.score, h.matchedField])).toEqual([
      ['数独', 2, 'category'],
    ]);
    expect(searchTemplates(list, 'puzzle').map((h) => h.template.title)).toEqual(['puzzle']);
  });

  it('gives the full score of 8 for a match everywhere', () => {
    const hit = searchTemplates([template({ category: 'learn', title: '学习', tags: ['学习'], description: '学习' })], '学习');
    expect(hit[0].score).toBe(8);
  });

  it('matches case-insensitively on a trimmed query; blanks give nothing', () => {
    const list = [template({ title: 'ABC 字母' })];
    expect(searchTemplates(list, '  abc ')).toHaveLength(1);
    expect(searchTemplates(list, '   ')).toEqual([]);
  });

  it('orders by score, then sort_order, then the stored order, and stops at 8', () => {
    const list = [
      template({ description: '画', sort_order: 1 }),
      template({ title: '画 b', sort_order: 9 }),
      template({ title: '画 a', sort_order: 2 }),
      template({ title: '画 c', sort_order: 2 }),
      ...Array.from({ length: 6 }, () => template({ description: '画', sort_order: 5 })),
    ];
    const hits = searchTemplates(list, '画');
    expect(hits).toHaveLength(8);
    expect(hits.slice(0, 4).map((h) => h.template.id)).toEqual([list[2].id, list[3].id, list[1].id, list[0].id]);
  });

  it('hides templates of status 0 always and status 2 unless asked for', () => {
    const list = [template({ title: '剪纸', status: 0 }), template({ title: '剪纸', status: 2 })];
    expect(searchTemplates(list, '剪纸')).toEqual([]);
    expect(searchTemplates(list, '剪纸', true).map((h) => h.template.status)).toEqual([2]);
  });

  it('survives records with missing fields', () => {
    const broken = { id: 1, code: 'x', status: 1, sort_order: 1 } as unknown as Template;
    expect(searchTemplates([broken], 'x')).toEqual([]);
  });
});

describe('template store', () => {
  beforeEach(() => {
    useTemplateStore.setState({ templates: [], loaded: false, loadedAt: 0, loading: false });
  });

  it('sends one request for two refreshes at the same moment, none within 5 minutes', async () => {
    const answer = deferred<void>();
    const service = scriptedService(async () => {
      await answer.promise;
      return ok({ list: [template({ title: '口算' })] });
    });
    replaceTransport(service.transport);
    const first = useTemplateStore.getState().refresh();
    await useTemplateStore.getState().refresh(); // returns at once, without waiting
    answer.resolve();
    await first;
    await useTemplateStore.getState().refresh();
    expect(service.sent.map((r) => r.path)).toEqual(['/api/v1/paxolune/template/list']);
    expect(useTemplateStore.getState()).toMatchObject({ loaded: true, loading: false });
    expect(useTemplateStore.getState().search('口算')).toHaveLength(1);
  });

  it('loads again once the list is older than 5 minutes', async () => {
    const service = scriptedService(() => ok({ list: [] }));
    replaceTransport(service.transport);
    useTemplateStore.setState({ loaded: true, loadedAt: Date.now() - TEMPLATE_TTL_MS - 1 });
    await useTemplateStore.getState().refresh();
    expect(service.sent).toHaveLength(1);
  });

  it('keeps the old list after a failed load and tries again on the next call', async () => {
    const old = [template({ title: '旧' })];
    useTemplateStore.setState({ templates: old, loaded: true, loadedAt: 0 });
    const service = scriptedService(() => reply(200, { code: 3, msg: 'down' }));
    replaceTransport(service.transport);
    await useTemplateStore.getState().refresh();
    await useTemplateStore.getState().refresh();
    expect(service.sent).toHaveLength(2);
    expect(useTemplateStore.getState()).toMatchObject({ templates: old, loaded: true, loading: false });
    expect(console.warn).toHaveBeenCalledWith('[template-store] refresh_failed code=3 msg=down');
  });
});

describe('presentation tables', () => {
  it('labels the six categories in order and greys out unknown ones', () => {
    expect(CATEGORY_ORDER.map((key) => CATEGORY_LABELS[key])).toEqual([
      '学习练习',
      '益智游戏',
      '手工美劳',
      '知识卡片',
      '故事绘本',
      '亲子互动',
    ]);
    expect(categoryColors('craft')).toEqual({ bg: '#FFE4E6', fg: '#E11D48' });
    expect(categoryColors('toString')).toEqual({ bg: '#F3F4F6', fg: '#6B7280' });
    expect(categoryColors(undefined)).toEqual({ bg: '#F3F4F6', fg: '#6B7280' });
  });

  it('falls back to the calculator icon', () => {
    expect(templateIcon('scissors')).toBe(Scissors);
    expect(templateIcon('no-such-icon')).toBe(Calculator);
    expect(templateIcon('constructor')).toBe(Calculator);
    expect(templateIcon(null)).toBe(Calculator);
  });
});

describe('saved and recommended parameters', () => {
  it('parses parameter texts and keeps their camelCase keys', () => {
    expect(parseParamsSnapshot('{"withAnswer":true,"seed":3}')).toEqual({ withAnswer: true, seed: 3 });
    expect(parseRecommendedParams(' {"pages":2} ')).toEqual({ pages: 2 });
  });

  it('gives nothing for blanks: quietly for a topic, with a warning for a saved record', () => {
    expect(parseRecommendedParams('   ')).toBeNull();
    expect(console.warn).not.toHaveBeenCalled();
    expect(parseParamsSnapshot('   ')).toBeNull();
    expect(console.warn).toHaveBeenCalledWith('[templateMeta] parse_snapshot_failed', expect.anything());
  });

  it.each(['{broken', '[1,2]', 'null', '42'])('gives nothing for %s', (text) => {
    expect(parseParamsSnapshot(text)).toBeNull();
    expect(parseRecommendedParams(text)).toBeNull();
    expect(console.warn).toHaveBeenCalledWith('[topic] parse_recommended_params_failed', expect.anything());
  });

  it('gives nothing for a missing text', () => {
    expect(parseParamsSnapshot(undefined)).toBeNull();
    expect(parseParamsSnapshot('')).toBeNull();
    expect(parseRecommendedParams(null)).toBeNull();
    expect(console.warn).not.toHaveBeenCalled();
  });
});
