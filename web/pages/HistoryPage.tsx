// The sheets the user exported or printed, by day: made again with the same parameters, opened
// as their answer version, or deleted after a yes/no question.

import { Clock, KeyRound, RotateCcw, Trash2 } from 'lucide-react';
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import type { GeneratorParams } from '../kit/generator';
import { deleteHistory, listHistory, listTemplates } from '../shell/api/endpoints';
import type { HistoryEntry, Template } from '../shell/api/records';
import { Button } from '../shell/ui/Button';
import { mergeClassNames } from '../shell/ui/mergeClassNames';
import { showToast } from '../shell/ui/toast';
import { DRAWER_MESSAGE_LAYER, UNREADABLE_RECORD_MESSAGE } from '../workspace/drawerStart';
import { GeneratorDrawer } from '../workspace/GeneratorDrawer';
import { askYesNo } from './askYesNo';
import { EmptyState, PageError, RecordTile } from './RecordTile';
import {
  HISTORY_PAGE_SIZE,
  appendHistoryPage,
  formatHistoryTime,
  groupHistoryByDay,
  hasAnswerVersion,
  isRecordUsable,
  loadMoreHistory,
  recordTemplate,
  replayParams,
} from './records';

const LOAD_FAILED = '加载历史记录失败，请检查网络或后端服务';

interface OpenedSheet {
  key: string;
  template: Template;
  initialParams?: GeneratorParams;
}

function HistoryRow({
  entry,
  template,
  deleting,
  onReplay,
  onDelete,
}: {
  entry: HistoryEntry;
  template: Template | undefined;
  deleting: boolean;
  onReplay: (answer: boolean) => void;
  onDelete: () => void;
}) {
  const usable = isRecordUsable(template);
  const answer = usable && hasAnswerVersion(template.code);
  const replayByKey = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      onReplay(false);
    }
  };
  const action =
    'flex items-center gap-1 rounded-md px-2 py-1 text-xs transition-colors hover:bg-white disabled:cursor-not-allowed disabled:opacity-50';
  return (
    <div
      role={usable ? 'button' : undefined}
      tabIndex={usable ? 0 : undefined}
      data-history-id={entry.id}
      onClick={usable ? () => onReplay(false) : undefined}
      onKeyDown={usable ? replayByKey : undefined}
      className={mergeClassNames(
        'group flex items-center gap-3 px-4 py-3 text-left transition-colors',
        usable ? 'cursor-pointer hover:bg-line2' : 'opacity-70',
      )}
    >
      <RecordTile template={template} />
      <span className="min-w-0 flex-1">
        <span className="block truncate text-sm font-medium text-ink">{entry.template_title}</span>
        <span className="mt-0.5 block text-xs text-muted-foreground">
          {formatHistoryTime(entry.created_at)} · {entry.page_count} 页{template ? '' : ' · 模板已下架'}
        </span>
      </span>
      <span className="flex shrink-0 items-center gap-1 opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100">
        {usable && (
          <button
            type="button"
            title="用同一份题再做一次（params 完全一致）"
            onClick={(event) => {
              event.stopPropagation();
              onReplay(false);
            }}
            className={mergeClassNames(action, 'text-primary')}
          >
            <RotateCcw size={12} aria-hidden />
            再来一次
          </button>
        )}
        {answer && (
          <button
            type="button"
            title="打开答案版（给家长批改用）"
            onClick={(event) => {
              event.stopPropagation();
              onReplay(true);
            }}
            className={mergeClassNames(action, 'text-amber-700')}
          >
            <KeyRound size={12} aria-hidden />
            打印答案
          </button>
        )}
        <button
          type="button"
          title="删除记录"
          aria-label="删除记录"
          disabled={deleting}
          onClick={(event) => {
            event.stopPropagation();
            onDelete();
          }}
          className={mergeClassNames(action, 'text-muted hover:text-red-600')}
        >
          <Trash2 size={14} aria-hidden />
        </button>
      </span>
    </div>
  );
}

export function HistoryPage() {
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [entries, setEntries] = useState<HistoryEntry[]>([]);
  const [total, setTotal] = useState(0);
  // The service answered a short page: nothing more to load, whatever `total` says.
  const [ended, setEnded] = useState(false);
  const [templates, setTemplates] = useState<Template[]>([]);
  const [loadingMore, setLoadingMore] = useState(false);
  const [deleting, setDeleting] = useState<number | null>(null);
  const [opened, setOpened] = useState<OpenedSheet | null>(null);
  // Counts the drawer's closings: a sheet made from it is a new record, listed from the first page.
  const [reloads, setReloads] = useState(0);
  // Guards that must hold between two presses in the same frame, before React re-renders.
  const moreRunning = useRef(false);
  const deleteRunning = useRef(false);
  const here = useRef(true);

  useEffect(() => {
    here.current = true;
    console.info('[history] load_start');
    void Promise.all([listHistory(1, HISTORY_PAGE_SIZE), listTemplates()]).then(([historyReply, templateReply]) => {
      if (!here.current) return;
      let count = 0;
      if (historyReply && historyReply.code === 0 && historyReply.data) {
        const firstPage = Array.isArray(historyReply.data.list) ? historyReply.data.list : [];
        setEntries(firstPage);
        setEnded(firstPage.length < HISTORY_PAGE_SIZE);
        count = Number(historyReply.data.total) || 0;
        setTotal(count);
      } else {
        setError(historyReply?.msg || LOAD_FAILED);
      }
      if (templateReply && templateReply.code === 0 && templateReply.data) {
        setTemplates(Array.isArray(templateReply.data.list) ? templateReply.data.list : []);
      }
      setLoading(false);
      console.info(`[history] load_done total=${count}`);
    });
    return () => {
      here.current = false;
    };
  }, [reloads]);

  const loadMore = async () => {
    if (moreRunning.current) return;
    moreRunning.current = true;
    setLoadingMore(true);
    try {
      const next = await loadMoreHistory(entries, async (page) => {
        console.info(`[history] load_more page=${page}`);
        const reply = await listHistory(page, HISTORY_PAGE_SIZE);
        if (!reply || reply.code !== 0 || !reply.data) return null;
        return {
          list: Array.isArray(reply.data.list) ? reply.data.list : [],
          total: Number(reply.data.total) || 0,
        };
      });
      if (next && here.current) {
        // Only what the pages added: an entry deleted while they loaded stays deleted.
        const added = next.list.slice(entries.length);
        setEntries((current) => appendHistoryPage(current, added));
        setTotal(next.total);
        setEnded(next.ended);
      }
    } finally {
      moreRunning.current = false;
      if (here.current) setLoadingMore(false);
    }
  };

  const replay = (entry: HistoryEntry, answer: boolean) => {
    const template = recordTemplate(entry.template_code, templates);
    if (!isRecordUsable(template)) return;
    const start = replayParams(entry.template_code, entry.params, answer);
    console.info(`[history] open_replay code=${entry.template_code} answer=${answer}`);
    if (start.unreadable) showToast(UNREADABLE_RECORD_MESSAGE, 'warn', DRAWER_MESSAGE_LAYER);
    setOpened({ key: `${template.code}-${Date.now()}`, template, initialParams: start.params });
  };

  const remove = async (entry: HistoryEntry) => {
    if (deleteRunning.current) return;
    deleteRunning.current = true;
    try {
      if (!(await askYesNo(`删除「${entry.template_title}」这条记录？`))) return;
      setDeleting(entry.id);
      console.info(`[history] delete id=${entry.id}`);
      try {
        const reply = await deleteHistory(entry.id);
        if (reply && reply.code === 0) {
          setEntries((list) => list.filter((candidate) => candidate.id !== entry.id));
          setTotal((count) => Math.max(0, count - 1));
          showToast('已删除', 'info', DRAWER_MESSAGE_LAYER);
        } else {
          showToast(`删除失败：${reply?.msg || '未知错误'}`, 'error', DRAWER_MESSAGE_LAYER);
        }
      } catch (failure) {
        console.warn('[history] delete_failed', failure);
        showToast('删除失败', 'error', DRAWER_MESSAGE_LAYER);
      }
    } finally {
      deleteRunning.current = false;
      if (here.current) setDeleting(null);
    }
  };

  const groups = groupHistoryByDay(entries);

  return (
    <div className="space-y-6 px-8 py-6">
      <div className="flex items-baseline justify-between">
        <h1 className="text-xl font-semibold text-ink">历史记录</h1>
        {!loading && total > 0 && <span className="text-sm text-muted">共 {total} 条</span>}
      </div>

      {loading && <p className="py-10 text-center text-sm text-muted">正在加载…</p>}
      {!loading && error && <PageError text={error} />}

      {!loading && !error && entries.length === 0 && (
        <EmptyState
          icon={<Clock size={28} className="text-blue-600" />}
          tileColour="#DBEAFE"
          heading="还没有历史记录"
          line="每次生成或打印后会自动留痕，方便随时再来一次。"
          action="去首页生成"
        />
      )}

      {!loading &&
        groups.map((group) => (
          <section key={group.label} aria-label={group.label}>
            <h2 className="mb-2 text-xs text-muted-foreground">{group.label}</h2>
            <div className="divide-y divide-line overflow-hidden rounded-xl border border-line bg-white">
              {group.entries.map((entry) => (
                <HistoryRow
                  key={entry.id}
                  entry={entry}
                  template={recordTemplate(entry.template_code, templates)}
                  deleting={deleting === entry.id}
                  onReplay={(answer) => replay(entry, answer)}
                  onDelete={() => void remove(entry)}
                />
              ))}
            </div>
          </section>
        ))}

      {!loading && !ended && entries.length > 0 && entries.length < total && (
        <div className="flex justify-center">
          <Button variant="outline" disabled={loadingMore} onClick={() => void loadMore()}>
            {loadingMore ? '加载中…' : '加载更多'}
          </Button>
        </div>
      )}

      {opened && (
        <GeneratorDrawer
          key={opened.key}
          template={opened.template}
          open
          onClose={() => {
            setOpened(null);
            setReloads((count) => count + 1);
          }}
          initialParams={opened.initialParams}
          replayMode
        />
      )}
    </div>
  );
}
