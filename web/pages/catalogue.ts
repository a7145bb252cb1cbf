// What the catalogue pages decide about templates: which are shown, which open, how they are
// grouped and sorted, and the figures of the topic banner.

import { findGenerator, hasGenerator, normalizeParams } from '../tools';
import type { Template, Topic } from '../shell/api/records';
import { CATEGORY_LABELS, CATEGORY_ORDER, type TemplateCategory } from '../shell/templates/categories';
import { parseRecommendedParams } from '../shell/templates/savedParams';
import { parseServiceTime } from './serviceTime';

/** Hidden templates (status 0) appear on no catalogue page. */
export function isListed(template: Template): boolean {
  return template.status !== 0;
}

/**
 * A template opens in the drawer when the service offers it (status 1) and this build has its
 * generator. The home page and the category pages use the same rule, so a card never opens on
 * one page and refuses on the other.
 */
export function isUsable(template: Template): boolean {
  return template.status === 1 && hasGenerator(template.code);
}

/** Every listed template that does not open carries the "开发中" badge. */
export function isInDevelopment(template: Template): boolean {
  return !isUsable(template);
}

function sortOrder(template: Template): number {
  const order = Number(template.sort_order);
  return Number.isFinite(order) ? order : 0;
}

/** Listed templates in ascending `sort_order`, ties kept in the service's order. */
export function sortedForDisplay(templates: readonly Template[]): Template[] {
  return templates.filter(isListed).sort((a, b) => sortOrder(a) - sortOrder(b));
}

export interface CategorySection {
  category: TemplateCategory;
  label: string;
  templates: Template[];
}

/** One section per category in the sidebar's order; categories without templates are left out. */
export function categorySections(templates: readonly Template[]): CategorySection[] {
  const listed = sortedForDisplay(templates);
  return CATEGORY_ORDER.map((category) => ({
    category,
    label: CATEGORY_LABELS[category],
    templates: listed.filter((template) => template.category === category),
  })).filter((section) => section.templates.length > 0);
}

export const CATEGORY_HEADINGS: Record<TemplateCategory, { title: string; subtitle: string }> = {
  learn: { title: '学习练习', subtitle: '口算 / 描红 / 拼音 / 看图识字' },
  puzzle: { title: '益智游戏', subtitle: '迷宫 / 连点 / 找不同 / 数独' },
  craft: { title: '手工美劳', subtitle: '涂色 / 折纸 / 素描 / 剪纸' },
  card: { title: '知识卡片', subtitle: '十万个为什么 / 古诗 / 认知图鉴' },
  story: { title: '故事绘本', subtitle: '睡前 / 寓言 / 看图编故事' },
  family: { title: '亲子互动', subtitle: '成长册 / 奖励表 / 节日贺卡' },
};

/**
 * A six-digit hexadecimal colour (with or without "#", blanks around ignored) with an opacity
 * 0..1 added as two more digits; any other value comes back unchanged.
 */
export function withAlpha<T>(colour: T, alpha: number): T | string {
  if (typeof colour !== 'string') return colour;
  const match = /^#?([0-9a-fA-F]{6})$/.exec(colour.trim());
  if (!match) return colour;
  const clamped = Math.min(1, Math.max(0, Number.isFinite(alpha) ? alpha : 0));
  const digits = Math.round(clamped * 255)
    .toString(16)
    .padStart(2, '0');
  return `#${match[1]}${digits}`;
}

/**
 * The banner's figures: how many kinds of sheet the topic holds, and how many pages its items
 * make with their recommended parameters (brought into range first, as any saved parameters).
 */
export function topicBannerStats(topic: Pick<Topic, 'items'>): { types: number; pages: number } {
  const items = Array.isArray(topic.items) ? topic.items : [];
  let pages = 0;
  for (const item of items) {
    const generator = findGenerator(item.template_code);
    if (!generator) continue;
    try {
      const params = normalizeParams(generator.code, parseRecommendedParams(item.recommended_params) ?? {});
      if (!params) continue;
      const count = generator.getPageCount(params);
      if (Number.isFinite(count) && count > 0) pages += Math.floor(count);
    } catch (error) {
      console.warn(`[home] topic_page_count_failed code=${generator.code}`, error);
    }
  }
  return { types: items.length, pages };
}

/** The time of a history entry in the Chinese locale's date and time form, either service form read alike. */
export function historyTime(createdAt: string): string {
  const time = parseServiceTime(createdAt);
  return time ? time.toLocaleString('zh-CN') : String(createdAt ?? '');
}
