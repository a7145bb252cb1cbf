// The pager under the preview: at most five numbered buttons around the current page, with the
// first and last page reachable through "…" when they fall outside the window.

export type PagerItem = { kind: 'page'; page: number } | { kind: 'gap'; key: 'before' | 'after' };

export function pagerItems(page: number, pageCount: number): PagerItem[] {
  const last = Math.max(1, pageCount);
  let start = Math.max(1, page - 2);
  const end = Math.min(last, start + 4);
  start = Math.max(1, end - 4);

  const items: PagerItem[] = [];
  if (start > 1) {
    items.push({ kind: 'page', page: 1 });
    if (start > 2) items.push({ kind: 'gap', key: 'before' });
  }
  for (let p = start; p <= end; p++) items.push({ kind: 'page', page: p });
  if (end < last) {
    if (end < last - 1) items.push({ kind: 'gap', key: 'after' });
    items.push({ kind: 'page', page: last });
  }
  return items;
}
