import { BookMarked, BookOpen, Clock, Heart, House, Layers, Puzzle, Scissors, Star, type LucideIcon } from 'lucide-react';
import { CATEGORY_LABELS } from '../templates/categories';

export interface NavItem {
  to: string;
  icon: LucideIcon;
  label: string;
}

export interface NavGroup {
  heading: string | null;
  items: NavItem[];
}

export const HOME_NAV: NavItem[] = [{ to: '/', icon: House, label: '首页' }];

export const CATEGORY_NAV: NavItem[] = [
  { to: '/category/learn', icon: BookOpen, label: CATEGORY_LABELS.learn },
  { to: '/category/puzzle', icon: Puzzle, label: CATEGORY_LABELS.puzzle },
  { to: '/category/craft', icon: Scissors, label: CATEGORY_LABELS.craft },
  { to: '/category/card', icon: Layers, label: CATEGORY_LABELS.card },
  { to: '/category/story', icon: BookMarked, label: CATEGORY_LABELS.story },
  { to: '/category/family', icon: Heart, label: CATEGORY_LABELS.family },
];

export const MINE_NAV: NavItem[] = [
  { to: '/favorites', icon: Star, label: '收藏' },
  { to: '/history', icon: Clock, label: '历史记录' },
];

export const NAV_GROUPS: NavGroup[] = [
  { heading: null, items: HOME_NAV },
  { heading: '分类', items: CATEGORY_NAV },
  { heading: '我的', items: MINE_NAV },
];

/** The home item is active only on "/"; every other item also on the paths below it. */
export function isNavItemActive(item: Pick<NavItem, 'to'>, pathname: string): boolean {
  if (pathname === item.to) return true;
  return item.to !== '/' && pathname.startsWith(`${item.to}/`);
}
