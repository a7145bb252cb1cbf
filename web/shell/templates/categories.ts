import type { TemplateCategory } from '../api/records';

export type { TemplateCategory };

/** The six categories in the order the sidebar and the home page show them. */
export const CATEGORY_ORDER: readonly TemplateCategory[] = ['learn', 'puzzle', 'craft', 'card', 'story', 'family'];

export const CATEGORY_LABELS: Record<TemplateCategory, string> = {
  learn: '学习练习',
  puzzle: '益智游戏',
  craft: '手工美劳',
  card: '知识卡片',
  story: '故事绘本',
  family: '亲子互动',
};

export interface CategoryColors {
  bg: string;
  fg: string;
}

export const CATEGORY_COLORS: Record<TemplateCategory, CategoryColors> = {
  learn: { bg: '#DBEAFE', fg: '#2563EB' },
  puzzle: { bg: '#DCFCE7', fg: '#16A34A' },
  craft: { bg: '#FFE4E6', fg: '#E11D48' },
  card: { bg: '#FEF3C7', fg: '#B45309' },
  story: { bg: '#EDE9FE', fg: '#7C3AED' },
  family: { bg: '#FCE7F3', fg: '#DB2777' },
};

const UNKNOWN_COLORS: CategoryColors = { bg: '#F3F4F6', fg: '#6B7280' };

export function isTemplateCategory(key: unknown): key is TemplateCategory {
  return typeof key === 'string' && Object.prototype.hasOwnProperty.call(CATEGORY_LABELS, key);
}

/** The label of a category key, or "" for a missing or unknown one. */
export function categoryLabel(key: string | null | undefined): string {
  return isTemplateCategory(key) ? CATEGORY_LABELS[key] : '';
}

/** Light background and strong foreground of a category; grey for a missing or unknown key. */
export function categoryColors(key: string | null | undefined): CategoryColors {
  return isTemplateCategory(key) ? CATEGORY_COLORS[key] : UNKNOWN_COLORS;
}
