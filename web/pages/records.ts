// What the favourites and history pages decide about their records: day groups, the texts of
// times, which records open, the parameters a replay starts from, and how further history pages
// join the list.

import type { GeneratorParams } from '../kit/generator';
import { findGenerator, hasGenerator } from '../tools';
import type { HistoryEntry, Template } from '../shell/api/records';
import { savedRecordParams } from '../workspace/drawerStart';
import { answerParams } from '../workspace/sheetParams';
import { parseServiceTime } from './serviceTime';

export const HISTORY_PAGE_SIZE = 20;

export type HistoryGroupLabel = '今天' | '昨天' | '本周' | '更早';

export interface HistoryGroup<T> {
  label: HistoryGroupLabel;
  entries: T[];
}

const HOUR_MS = 3_600_000;

/**
 * Entries by day: today, yesterday, the six days before today's midnight, and older. Groups keep
 * the list's order and empty ones are left out. A time that cannot be read counts as older.
 */
export function groupHistoryByDay<T extends Pick<HistoryEntry, 'created_at'>>(
  entries: readonly T[],
  now: Date = new Date(),
): HistoryGroup<T>[] {
  const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime();
  const groups: HistoryGroup<T>[] = [
    { label: '今天', entries: [] },
    { label: '昨天', entries: [] },
    { label: '本周', entries: [] },
    { label: '更早', entries: [] },
  ];
  for (const entry of entries) {
    const time = parseServiceTime(entry.created_at)?.getTime() ?? Number.NEGATIVE_INFINITY;
    const at = time >= midnight ? 0 : time >= midnight - 24 * HOUR_MS ? 1 : time >= midnight - 144 * HOUR_MS ? 2 : 3;
    groups[at].entries.push(entry);
  }
  return groups.filter((group) => group.entries.length > 0);
}

const two = (value: number) => String(value).padStart(2, '0');

/** "3.07 09:05": month, day, hours and minutes in local time; an unreadable time as it came. */
export function formatHistoryTime(createdAt: string): string {
  const time = parseServiceTime(createdAt);
  if (!time) return String(createdAt ?? '');
  return `${time.getMonth() + 1}.${two(time.getDate())} ${two(time.getHours())}:${two(time.getMinutes())}`;
}

/** "3 月 7 日" in local time; an unreadable time as it came. */
export function formatFavoriteDate(createdAt: string): string {
  const time = parseServiceTime(createdAt);
  if (!time) return String(createdAt ?? '');
  return `${time.getMonth() + 1} 月 ${time.getDate()} 日`;
}

/** Records open when this build has the generator of their template and the catalogue lists it. */
export function recordTemplate(code: string, templates: readonly Template[]): Template | undefined {
  return templates.find((template) => template.code === code);
}

export function isRecordUsable(template: Template | undefined): template is Template {
  return template !== undefined && hasGenerator(template.code);
}

export interface Replay {
  /** Undefined: the drawer starts from fresh defaults. */
  params?: GeneratorParams;
  /** The record held text that is no parameter object; the user is told why it starts fresh. */
  unreadable: boolean;
}

/**
 * The parameters a replay opens the drawer with. For the answer version, a copy with the
 * generator's answer flag on; unreadable parameters give fresh defaults without the flag.
 */
export function replayParams(code: string, savedText: string | null | undefined, answer: boolean): Replay {
  const saved = savedRecordParams(savedText);
  if (!answer || !saved.params) return saved;
  const generator = findGenerator(code);
  return { ...saved, params: generator ? answerParams(generator, saved.params) : saved.params };
}

/** Whether "打印答案" is offered: the template's generator has an answer version. */
export function hasAnswerVersion(code: string): boolean {
  return Boolean(findGenerator(code)?.answerKey);
}

// Paging. The service pages by offset, so after deleting entries the next page would begin
// past entries that moved up, and after new sheets it would repeat entries that moved down.
// The next request therefore starts at the page holding the first entry not yet listed (the
// number listed, deletions taken into account), entries already listed are dropped by id, and
// a page that brings fewer new entries than it could is followed by the next one.

/** The page that holds the entry right after the `listed` entries the page shows. */
export function historyPageAfter(listed: number, pageSize: number = HISTORY_PAGE_SIZE): number {
  return Math.floor(Math.max(0, listed) / pageSize) + 1;
}

/** The list with the fetched entries added after it, each id once, the list's own entries first. */
export function appendHistoryPage<T extends Pick<HistoryEntry, 'id'>>(listed: readonly T[], fetched: readonly T[]): T[] {
  const known = new Set(listed.map((entry) => entry.id));
  const added: T[] = [];
  for (const entry of fetched) {
    if (known.has(entry.id)) continue;
    known.add(entry.id);
    added.push(entry);
  }
  return [...listed, ...added];
}

export interface HistoryPageReply<T> {
  list: T[];
  total: number;
}

/**
 * Loads the entries after the listed ones: the page holding the next entry and, when that page
 * overlapped entries already listed, the page after it, so a press always brings up to a full
 * page. Null when the first request failed (the list stays as it was).
 */
export async function loadMoreHistory<T extends Pick<HistoryEntry, 'id'>>(
  listed: readonly T[],
  fetchPage: (page: number) => Promise<HistoryPageReply<T> | null>,
  pageSize: number = HISTORY_PAGE_SIZE,
): Promise<{ list: T[]; total: number; page: number; ended: boolean } | null> {
  let page = historyPageAfter(listed.length, pageSize);
  const first = await fetchPage(page);
  if (!first) return null;
  let list = appendHistoryPage(listed, first.list);
  let total = first.total;
  let lastPageLength = first.list.length;
  const overlapped = listed.length % pageSize !== 0;
  if (overlapped && first.list.length === pageSize && list.length < total) {
    const second = await fetchPage(page + 1);
    if (second) {
      page += 1;
      list = appendHistoryPage(list, second.list);
      total = second.total;
      lastPageLength = second.list.length;
    }
  }
  // A short page is the service's last, whatever its total says: records written meanwhile sit at
  // the top, on a page already passed, and would keep "more" offered for ever.
  return { list, total, page, ended: lastPageLength < pageSize };
}
