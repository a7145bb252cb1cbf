import { describe, expect, it, vi } from 'vitest';
import {
  appendHistoryPage,
  formatFavoriteDate,
  formatHistoryTime,
  groupHistoryByDay,
  historyPageAfter,
  loadMoreHistory,
  replayParams,
  type HistoryPageReply,
} from './records';
import { parseServiceTime } from './serviceTime';

describe('service times', () => {
  const local = (y: number, mo: number, d: number, h = 0, mi = 0, s = 0, ms = 0) =>
    new Date(y, mo - 1, d, h, mi, s, ms).getTime();

  it.each([
    ['2026-12-17 08:30:05', local(2026, 12, 17, 8, 30, 5)],
    ['2026-12-17T08:30:05', local(2026, 12, 17, 8, 30, 5)],
    ['2026-12-17 08:30', local(2026, 12, 17, 8, 30)],
    ['2026-12-17', local(2026, 12, 17)],
    ['2026-12-17T00:30:05Z', Date.UTC(2026, 11, 17, 0, 30, 5)],
    ['2026-12-17T00:30:05.123Z', Date.UTC(2026, 11, 17, 0, 30, 5, 123)],
    ['2026-12-17T08:30:05+08:00', Date.UTC(2026, 11, 17, 0, 30, 5)],
    ['2026-12-17T08:30:05+0800', Date.UTC(2026, 11, 17, 0, 30, 5)],
    ['2026-12-16T19:30:05-05:00', Date.UTC(2026, 11, 17, 0, 30, 5)],
    ['  2026-12-17 08:30:05  ', local(2026, 12, 17, 8, 30, 5)],
  ])('reads %s without the platform date parser', (text, expected) => {
    const parse = vi.spyOn(Date, 'parse');
    expect(parseServiceTime(text)?.getTime()).toBe(expected);
    expect(parse).not.toHaveBeenCalled();
    parse.mockRestore();
  });

  it.each(['', 'yesterday', '2026-02-30 10:00:00', '2026-13-01', '2026-12-17 24:00:00', '17/12/2026', null, 42])(
    'refuses %s',
    (text) => expect(parseServiceTime(text)).toBeNull(),
  );
});

describe('history groups', () => {
  const now = new Date(2026, 11, 17, 15, 0, 0);
  const midnight = new Date(2026, 11, 17).getTime();
  const at = (ms: number) => ({ created_at: new Date(ms).toISOString() });

  it('puts entries under today, yesterday, this week and earlier, keeping list order and leaving empty groups out', () => {
    const entries = [
      { id: 1, ...at(midnight + 60_000) },
      { id: 2, created_at: '2026-12-16 23:59:00' },
      { id: 3, ...at(midnight - 144 * 3_600_000) },
      { id: 4, ...at(midnight - 144 * 3_600_000 - 1) },
      { id: 5, created_at: '2026-12-17 00:00:00' },
      { id: 6, created_at: 'garbage' },
    ];
    const groups = groupHistoryByDay(entries, now);
    expect(groups.map((group) => [group.label, group.entries.map((entry) => entry.id)])).toEqual([
      ['今天', [1, 5]],
      ['昨天', [2]],
      ['本周', [3]],
      ['更早', [4, 6]],
    ]);
    expect(groupHistoryByDay([{ created_at: '2026-12-17 09:00:00' }], now).map((group) => group.label)).toEqual(['今天']);
  });

  it('writes times as the pages show them, in local time, in either service form', () => {
    expect(formatHistoryTime('2026-03-07 09:05:00')).toBe('3.07 09:05');
    expect(formatHistoryTime(new Date(2026, 10, 21, 18, 4).toISOString())).toBe('11.21 18:04');
    expect(formatFavoriteDate('2026-03-07 09:05:00')).toBe('3 月 7 日');
    expect(formatHistoryTime('not a time')).toBe('not a time');
  });
});

describe('replay parameters', () => {
  it.each([
    ['{"seed":7,"pages":2}', false, { params: { seed: 7, pages: 2 }, unreadable: false }],
    ['{"seed":7,"pages":2}', true, { params: { seed: 7, pages: 2, withAnswer: true }, unreadable: false }],
    ['{"seed":7', true, { unreadable: true }],
    ['', true, { unreadable: false }],
  ])('%s as answer=%s', (text, answer, expected) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(replayParams('arithmetic', text, answer)).toEqual(expected);
  });

  it('uses the generator’s own answer key', () => {
    expect(replayParams('maze', '{"seed":3}', true).params).toMatchObject({ withSolution: true });
  });
});

describe('history paging', () => {
  interface Row {
    id: number;
  }

  /** A service that pages by offset over a list the test can change between requests. */
  function offsetService(rows: Row[]) {
    const fetchPage = vi.fn(async (page: number): Promise<HistoryPageReply<Row>> => ({
      list: rows.slice((page - 1) * 20, page * 20),
      total: rows.length,
    }));
    return fetchPage;
  }
  const ids = (from: number, to: number) => Array.from({ length: to - from + 1 }, (_, i) => ({ id: from + i }));

  it('pages through 45 entries as 20, 40, 45', async () => {
    const fetchPage = offsetService(ids(1, 45));
    let listed = (await fetchPage(1)).list;
    for (const expected of [40, 45]) {
      const next = await loadMoreHistory(listed, fetchPage);
      listed = next!.list;
      expect(listed).toHaveLength(expected);
    }
    expect(listed.map((row) => row.id)).toEqual(ids(1, 45).map((row) => row.id));
  });

  it('neither skips nor repeats after entries were deleted from the listed ones', async () => {
    const rows = ids(1, 45);
    const fetchPage = offsetService(rows);
    let listed = (await fetchPage(1)).list;
    // Two entries deleted on the page: gone from the list and from the service.
    for (const id of [3, 11]) {
      listed = listed.filter((row) => row.id !== id);
      rows.splice(
        rows.findIndex((row) => row.id === id),
        1,
      );
    }
    const next = await loadMoreHistory(listed, fetchPage);
    // The page holding the next entry, then the one after it: a full page of new entries.
    expect(next!.list.map((row) => row.id)).toEqual(rows.slice(0, 40).map((row) => row.id));
    const last = await loadMoreHistory(next!.list, fetchPage);
    expect(last!.list.map((row) => row.id)).toEqual(rows.map((row) => row.id));
  });

  it('does not repeat entries that moved down when new sheets were made meanwhile', async () => {
    const rows = ids(1, 45);
    const fetchPage = offsetService(rows);
    const listed = (await fetchPage(1)).list;
    rows.unshift({ id: 100 }, { id: 101 });
    const next = await loadMoreHistory(listed, fetchPage);
    const seen = next!.list.map((row) => row.id);
    expect(seen).toEqual(ids(1, 38).map((row) => row.id));
  });

  it('ends when the service has no more, though its total counts a record written meanwhile', async () => {
    const rows = ids(1, 45);
    const fetchPage = offsetService(rows);
    let listed = (await fetchPage(1)).list;
    listed = (await loadMoreHistory(listed, fetchPage))!.list;
    rows.unshift({ id: 100 }); // made from the page while it was open: total 46, listed 40
    const next = await loadMoreHistory(listed, fetchPage);
    expect(next!.list).toHaveLength(45);
    expect(next!.total).toBe(46);
    expect(next!.ended).toBe(true);
    const again = await loadMoreHistory(next!.list, fetchPage);
    expect(again!.list).toHaveLength(45);
    expect(again!.ended).toBe(true);
  });

  it('leaves the list alone when the request fails', async () => {
    expect(await loadMoreHistory([{ id: 1 }], async () => null)).toBeNull();
  });

  it('keys pages and rows by position and id', () => {
    expect([0, 19, 20, 39, 40].map((listed) => historyPageAfter(listed))).toEqual([1, 1, 2, 2, 3]);
    expect(appendHistoryPage([{ id: 1 }, { id: 2 }], [{ id: 2 }, { id: 3 }, { id: 3 }])).toEqual([{ id: 1 }, { id: 2 }, { id: 3 }]);
  });
});
