import { Link, useLocation } from 'react-router-dom';
import { mergeClassNames } from '../ui/mergeClassNames';
import { isNavItemActive, type NavItem } from './nav';

export function SidebarLink({ item }: { item: NavItem }) {
  const { pathname } = useLocation();
  const active = isNavItemActive(item, pathname);
  const Icon = item.icon;
  return (
    <Link
      to={item.to}
      aria-current={active ? 'page' : undefined}
      className={mergeClassNames(
        'flex items-center gap-2.5 rounded-md px-3 py-2 text-sm transition-colors',
        active ? 'bg-[#EFF6FF] font-medium text-primary' : 'text-ink hover:bg-line2',
      )}
    >
      <Icon size={16} />
      <span>{item.label}</span>
    </Link>
  );
}
