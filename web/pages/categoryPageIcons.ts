import { Calculator, GitBranch, Link2, ListOrdered, type LucideIcon } from 'lucide-react';
import { TEMPLATE_ICONS } from '../shell/templates/templateIcons';

// The category page's own icon table: the catalogue's icons, except that "dot" shows a
// branching line there, plus two keys only this page knows.
export const CATEGORY_PAGE_ICONS: Readonly<Record<string, LucideIcon>> = {
  ...TEMPLATE_ICONS,
  dot: GitBranch,
  'link-2': Link2,
  'list-ordered': ListOrdered,
};

export function categoryPageIcon(key: string | null | undefined): LucideIcon {
  return typeof key === 'string' && Object.hasOwn(CATEGORY_PAGE_ICONS, key) ? CATEGORY_PAGE_ICONS[key] : Calculator;
}
