// One item of a topic: selection box, a live preview that starts when the card first comes near
// the visible area, its own pager, and single export and print buttons.

import { AlertCircle, Check, ChevronLeft, ChevronRight, FileText, ImageIcon, Loader2, Printer } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import type { GeneratorParams, WorksheetGenerator } from '../kit/generator';
import type { Template, TopicItem } from '../shell/api/records';
import { mergeClassNames } from '../shell/ui/mergeClassNames';
import type { ExportFormat } from '../workspace/exportFormat';
import { GeneratorGuard } from '../workspace/DrawerParts';
import { cardPageCount } from './topic';

export interface TopicItemCardProps {
  item: TopicItem;
  template: Template | undefined;
  generator: WorksheetGenerator | null;
  params: GeneratorParams;
  /** A registered generator and an available template: it may be selected and made. */
  usable: boolean;
  selected: boolean;
  onToggle: () => void;
  onPrintSingle: () => Promise<void>;
  onExportSingle: () => Promise<void>;
  themeColor: string;
  exportFormat: ExportFormat;
}

/** True once the element has come within 200 px of the visible area; then it stays true. */
function useSeenOnce(enabled: boolean) {
  const ref = useRef<HTMLDivElement>(null);
  const [seen, setSeen] = useState(false);
  useEffect(() => {
    if (!enabled || seen || !ref.current) return;
    if (typeof IntersectionObserver === 'undefined') {
      setSeen(true);
      return;
    }
    const watcher = new IntersectionObserver(
      (records) => {
        if (records.some((record) => record.isIntersecting)) {
          setSeen(true);
          watcher.disconnect();
        }
      },
      { rootMargin: '200px' },
    );
    watcher.observe(ref.current);
    return () => watcher.disconnect();
  }, [enabled, seen]);
  return { ref, seen };
}

export function TopicItemCard({
  item,
  template,
  generator,
  params,
  usable,
  selected,
  onToggle,
  onPrintSingle,
  onExportSingle,
  themeColor,
  exportFormat,
}: TopicItemCardProps) {
  const { ref, seen } = useSeenOnce(usable);
  const count = usable && generator ? cardPageCount({ generator, params }) : 0;
  const [page, setPage] = useState(1);
  const [running, setRunning] = useState(false);
  const Preview = generator?.Preview;

  const runSingle = async (action: () => Promise<void>) => {
    if (running) return;
    setRunning(true);
    try {
      await action();
    } finally {
      setRunning(false);
    }
  };

  const name = item.caption || template?.title || item.template_code;
  return (
    <div
      data-topic-item={item.id}
      onClick={usable ? onToggle : undefined}
      className={mergeClassNames(
        'relative flex flex-col rounded-xl border-2 bg-white p-4 transition-all duration-150',
        usable ? 'cursor-pointer hover:-translate-y-0.5 hover:shadow-card-hover' : 'cursor-not-allowed opacity-60',
      )}
      style={{ borderColor: selected && usable ? themeColor : '#e5e7eb' }}
    >
      <div className="flex items-start justify-between">
        <button
          type="button"
          aria-label={selected ? '取消选择' : '选择'}
          aria-pressed={selected}
          disabled={!usable}
          onClick={(event) => {
            event.stopPropagation();
            onToggle();
          }}
          className="flex h-6 w-6 items-center justify-center rounded-md border-2 disabled:cursor-not-allowed"
          style={selected && usable ? { background: themeColor, borderColor: themeColor } : { borderColor: '#d1d5db' }}
        >
          {selected && usable && <Check size={14} className="text-white" strokeWidth={3} />}
        </button>
        <span className="rounded-full px-2 py-0.5 text-[11px] font-medium text-white" style={{ background: themeColor }}>
          ✨ 专题推荐
        </span>
      </div>

      <div
        ref={ref}
        className="relative mx-auto mt-3 flex w-[62%] items-center justify-center overflow-hidden rounded-md bg-line2"
        style={{ aspectRatio: '210 / 297' }}
      >
        {!usable ? (
          <span className="flex flex-col items-center gap-1 text-xs text-muted">
            <AlertCircle size={20} aria-hidden />
            {template?.status === 2 ? '开发中' : '未实现'}
          </span>
        ) : !seen || !Preview ? (
          <Loader2 size={20} className="animate-spin text-muted" aria-label="加载预览" />
        ) : (
          <div className="pointer-events-none absolute inset-0">
            <GeneratorGuard resetKey={JSON.stringify(params)} onReset={() => {}}>
              <Preview params={params} page={Math.min(page, count)} />
            </GeneratorGuard>
          </div>
        )}
        {usable && count > 0 && (
          <span className="absolute right-1.5 bottom-1.5 rounded bg-black/70 px-1.5 py-0.5 text-[10px] text-white tabular-nums">
            {count > 1 ? `${page} / ${count}` : `共 ${count} 页`}
          </span>
        )}
        {usable && count > 1 && (
          <>
            <button
              type="button"
              aria-label="上一页"
              disabled={page <= 1}
              onClick={(event) => {
                event.stopPropagation();
                setPage((current) => Math.max(1, current - 1));
              }}
              className="absolute top-1/2 left-1 flex h-7 w-7 -translate-y-1/2 items-center justify-center rounded-full bg-white/90 shadow-card disabled:opacity-40"
            >
              <ChevronLeft size={14} />
            </button>
            <button
              type="button"
              aria-label="下一页"
              disabled={page >= count}
              onClick={(event) => {
                event.stopPropagation();
                setPage((current) => Math.min(count, current + 1));
              }}
              className="absolute top-1/2 right-1 flex h-7 w-7 -translate-y-1/2 items-center justify-center rounded-full bg-white/90 shadow-card disabled:opacity-40"
            >
              <ChevronRight size={14} />
            </button>
          </>
        )}
      </div>

      <div className="mt-3 flex items-end justify-between gap-2">
        <div className="min-w-0">
          <p className="truncate text-sm font-medium text-ink">{name}</p>
          <p className="mt-0.5 truncate text-xs text-muted-foreground">
            {template?.title ?? item.template_code}
            {usable ? ` · ${count} 页` : ''}
          </p>
        </div>
        {usable && (
          <div className="flex shrink-0 items-center gap-1">
            <button
              type="button"
              title={exportFormat === 'image' ? '导出图片（PNG）' : '导出 PDF'}
              aria-label={exportFormat === 'image' ? '导出图片（PNG）' : '导出 PDF'}
              disabled={running}
              onClick={(event) => {
                event.stopPropagation();
                void runSingle(onExportSingle);
              }}
              className="rounded-md p-1.5 text-muted transition-colors hover:bg-line2 hover:text-ink disabled:cursor-not-allowed"
            >
              {running ? (
                <Loader2 size={16} className="animate-spin" />
              ) : exportFormat === 'image' ? (
                <ImageIcon size={16} />
              ) : (
                <FileText size={16} />
              )}
            </button>
            <button
              type="button"
              title="打印"
              aria-label="打印"
              disabled={running}
              onClick={(event) => {
                event.stopPropagation();
                void runSingle(onPrintSingle);
              }}
              className="rounded-md p-1.5 text-muted transition-colors hover:bg-line2 hover:text-ink disabled:cursor-not-allowed"
            >
              {running ? <Loader2 size={16} className="animate-spin" /> : <Printer size={16} />}
            </button>
          </div>
        )}
      </div>
    </div>
  );
}
