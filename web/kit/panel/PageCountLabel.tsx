import { twMerge } from 'tailwind-merge';

export interface PageCountLabelProps {
  pages: number;
  perPage?: number;
  /** The counted noun: 题, 字, 图, 页, 卡 … */
  unit?: string;
  total?: number;
  tone?: 'muted' | 'primary';
  className?: string;
}

const wholeCount = (n: number) => (Number.isFinite(n) ? Math.max(0, Math.trunc(n)) : 0);

/** The one-line summary under a panel's page count. */
export function pageCountText({ pages, perPage, unit = '', total }: PageCountLabelProps): string {
  const p = wholeCount(pages);
  if (perPage === undefined) return `共 ${p} 页`;
  const q = wholeCount(perPage);
  if (q <= 1) return `共 ${p} 页（每页 1 个${unit}）`;
  const r = p * q;
  if (total !== undefined && total !== r) return `共 ${p} 页 · ${total} ${unit}（每页 ${q}）`;
  return `共 ${p} 页 × ${q} ${unit} / 页 = ${r} ${unit}`;
}

export function PageCountLabel(props: PageCountLabelProps) {
  const { tone = 'muted', className = '' } = props;
  const toneClass = tone === 'primary' ? 'text-primary font-medium' : 'text-muted-foreground';
  return <div className={twMerge('text-[11px]', toneClass, className)}>{pageCountText(props)}</div>;
}
