// The pure half of the header search: how a title is split around the query, and how the
// highlighted row moves.

export interface HighlightParts {
  before: string;
  match: string;
  after: string;
}

/**
 * The title split at the first place where it contains the trimmed query (case ignored); null
 * when the query is blank or not found, and the title is shown plain.
 */
export function highlightParts(title: string, query: string): HighlightParts | null {
  const q = query.trim().toLowerCase();
  if (!q) return null;
  const at = title.toLowerCase().indexOf(q);
  if (at < 0) return null;
  return { before: title.slice(0, at), match: title.slice(at, at + q.length), after: title.slice(at + q.length) };
}

/** The highlighted row after ArrowDown or ArrowUp: it stays on the first and the last row. */
export function moveActive(active: number, key: 'ArrowDown' | 'ArrowUp', resultCount: number): number {
  return key === 'ArrowDown' ? Math.min(active + 1, Math.max(0, resultCount - 1)) : Math.max(0, active - 1);
}
