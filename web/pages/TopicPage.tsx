// A topic of the service: its header, a toolbar for the whole selection (export as one document
// or print it once) and a card per item with a lazy live preview.

import { ArrowLeft, ChevronDown, FileText, ImageIcon, Loader2, Printer, Sparkles } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { isDesktop } from '../bridge/invoke';
import type { GenerateOptions } from '../kit/generator';
import { getTopic } from '../shell/api/endpoints';
import type { Topic } from '../shell/api/records';
import { useChildStore } from '../shell/children/childStore';
import { catalogueSettled, useTemplateStore } from '../shell/templates/templateStore';
import { mergeClassNames } from '../shell/ui/mergeClassNames';
import { showToast } from '../shell/ui/toast';
import { exportImages, exportPdf } from '../workspace/export';
import { getPreferredExportFormat, setPreferredExportFormat, type ExportFormat } from '../workspace/exportFormat';
import { printPdf, type PrintOptions } from '../workspace/printChain';
import { getPreferredPrinter, type PrinterPickReason } from '../workspace/printers';
import { PrinterPicker } from '../workspace/PrinterPicker';
import { localDateString } from '../workspace/sheetParams';
import { withAlpha } from './catalogue';
import {
  initialSelection,
  selectedEntries,
  toggleAll,
  topicColour,
  topicEntries,
  totalPages,
  type TopicEntry,
} from './topic';
import { TopicItemCard } from './TopicItemCard';
import { useOutsidePress } from './useOutsidePress';
import { runBulkOutput, runSingleOutput, type TopicOutputKind, type TopicOutputServices } from './topicOutput';

const TOPIC_MISSING = '专题不存在或已下架';
/** No answer at all: the topic may well exist, so say what failed and offer to try again. */
const TOPIC_UNREACHABLE = '无法连接服务，请检查网络后重试';

/** The topic page's messages stand on layer 60. */
const TOPIC_MESSAGE_LAYER = 60;

const topicServices: TopicOutputServices = {
  exportPdf: (bytes, name) => exportPdf(bytes, name),
  pdfToImages: async (bytes, options) => (await import('../workspace/pdfToImages')).pdfToImages(bytes, options),
  exportImages: (images, base) => exportImages(images, base),
  printPdf: (bytes, name, options) => printPdf(bytes, name, options),
  showToast: (text, tone) => showToast(text, tone, TOPIC_MESSAGE_LAYER),
};

interface PickRequest {
  reason: PrinterPickReason;
  hint?: string;
  settle: (name: string | null) => void;
}

type Busy = null | TopicOutputKind;

function FormatMenu({
  format,
  disabled,
  onChoose,
}: {
  format: ExportFormat;
  disabled: boolean;
  onChoose: (format: ExportFormat) => void;
}) {
  const [open, setOpen] = useState(false);
  const boxRef = useRef<HTMLDivElement>(null);
  const closeMenu = useCallback(() => setOpen(false), []);
  useOutsidePress(boxRef, open, closeMenu);
  const entry = (key: ExportFormat, label: string) => (
    <button
      type="button"
      role="menuitem"
      onClick={() => {
        onChoose(key);
        setOpen(false);
      }}
      className={mergeClassNames(
        'block w-full px-3 py-2 text-left text-sm hover:bg-line2',
        format === key ? 'font-medium text-primary' : 'text-ink',
      )}
    >
      {label}
    </button>
  );
  return (
    <div ref={boxRef} className="relative">
      <button
        type="button"
        aria-label="切换导出格式"
        aria-haspopup="menu"
        disabled={disabled}
        onClick={() => setOpen((current) => !current)}
        className="flex h-9 items-center rounded-r-md border border-l-0 border-line bg-white px-2 text-muted hover:bg-line2 disabled:cursor-not-allowed disabled:opacity-50"
      >
        <ChevronDown size={14} />
      </button>
      {open && (
        <div
          role="menu"
          className="animate-fade-in absolute top-full right-0 z-30 mt-1 w-44 rounded-md border border-line bg-white py-1 shadow-card-hover"
        >
          {entry('pdf', 'PDF · 一份文档')}
          {entry('image', '图片 · 每页一张 PNG')}
        </div>
      )}
    </div>
  );
}

export function TopicPage() {
  const { slug = '' } = useParams();
  const navigate = useNavigate();
  const templates = useTemplateStore((state) => state.templates);
  const child = useChildStore((state) => state.current);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<{ text: string; retry: boolean } | null>(null);
  const [attempt, setAttempt] = useState(0);
  const [topic, setTopic] = useState<Topic | null>(null);
  const [selection, setSelection] = useState<Set<number>>(new Set());
  const [busy, setBusy] = useState<Busy>(null);
  const busyRef = useRef<Busy>(null);
  const [format, setFormat] = useState<ExportFormat>(() => getPreferredExportFormat());
  const [printerLabel, setPrinterLabel] = useState(() => getPreferredPrinter() ?? '系统默认');
  const [pickRequest, setPickRequest] = useState<PickRequest | null>(null);

  const entries = useMemo(() => topicEntries(topic, templates), [topic, templates]);

  useEffect(() => {
    let here = true;
    setLoading(true);
    setError(null);
    setTopic(null);
    void (async () => {
      await useTemplateStore.getState().refresh();
      const reply = await getTopic(slug);
      // Which items can be made needs the catalogue: wait for a load started elsewhere (the home
      // page's, when its banner was clicked right after start) before choosing the selection.
      await catalogueSettled();
      if (!here) return;
      if (!reply) {
        setError({ text: TOPIC_UNREACHABLE, retry: true });
        setLoading(false);
        return;
      }
      if (reply.code !== 0 || !reply.data) {
        setError({ text: reply.msg || TOPIC_MISSING, retry: false });
        setLoading(false);
        return;
      }
      const loaded = reply.data;
      setTopic(loaded);
      setSelection(initialSelection(topicEntries(loaded, useTemplateStore.getState().templates)));
      setLoading(false);
    })();
    return () => {
      here = false;
    };
  }, [slug, attempt]);

  const askForPrinter = useCallback(
    (reason: PrinterPickReason, hint?: string) =>
      new Promise<string | null>((resolve) => setPickRequest({ reason, hint, settle: resolve })),
    [],
  );

  const options = (): GenerateOptions =>
    child ? { withAnswer: false, personalization: { name: child.name, date: localDateString() } } : { withAnswer: false };
  const printOptions: PrintOptions = { onNeedsPick: askForPrinter };

  const selected = selectedEntries(entries, selection);

  const runBulk = async (kind: TopicOutputKind) => {
    if (!topic || selected.length === 0 || busyRef.current !== null) return;
    busyRef.current = kind;
    setBusy(kind);
    try {
      await runBulkOutput({ kind, topic, format, options: options(), printOptions }, selected, topicServices);
    } finally {
      busyRef.current = null;
      setBusy(null);
    }
  };

  const runSingle = (kind: TopicOutputKind, entry: TopicEntry) =>
    topic ? runSingleOutput({ kind, topic, format, options: options(), printOptions }, entry, topicServices) : Promise.resolve();

  const toggle = (id: number) =>
    setSelection((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  const chooseFormat = (next: ExportFormat) => {
    setPreferredExportFormat(next);
    setFormat(next);
  };

  const settlePick = (name: string | null, picked: boolean) => {
    pickRequest?.settle(name);
    if (picked) setPrinterLabel(name ?? '系统默认');
    setPickRequest(null);
  };

  if (loading) return <p className="py-16 text-center text-sm text-muted">正在加载专题…</p>;

  const back = (
    <button
      type="button"
      onClick={() => navigate(-1)}
      className="flex items-center gap-1 text-sm text-muted transition-colors hover:text-ink"
    >
      <ArrowLeft size={16} aria-hidden /> 返回
    </button>
  );

  if (error || !topic) {
    return (
      <div className="space-y-4 px-8 py-6">
        {back}
        <div role="alert" className="flex items-center gap-3 rounded-lg border border-red-200 bg-red-50 px-4 py-3 text-sm text-red-700">
          <span>{error?.text ?? TOPIC_MISSING}</span>
          {error?.retry && (
            <button
              type="button"
              onClick={() => setAttempt((current) => current + 1)}
              className="rounded-md border border-red-300 bg-white px-3 py-1 text-red-700 hover:bg-red-100"
            >
              重试
            </button>
          )}
        </div>
      </div>
    );
  }

  const colour = topicColour(topic);
  const usable = entries.filter((entry) => entry.usable);
  const allSelected = usable.length > 0 && usable.every((entry) => selection.has(entry.item.id));
  const selectedPages = totalPages(selected);
  const count = selected.length;
  const countText = count > 0 ? `(${count})` : '';

  return (
    <div className="px-8 pb-10">
      <div className="pt-6">{back}</div>

      <header
        className="mt-4 flex gap-5 rounded-2xl border p-6"
        style={{
          borderColor: withAlpha(colour, 0.35),
          background: `linear-gradient(135deg, ${withAlpha(colour, 0.1)}, ${withAlpha(colour, 0.2)})`,
        }}
      >
        <span className="flex h-20 w-20 shrink-0 items-center justify-center rounded-2xl bg-white text-4xl shadow-card">
          {topic.cover_emoji || '🎈'}
        </span>
        <div className="min-w-0">
          <div className="flex items-center gap-2 text-xs">
            <span className="flex items-center gap-1 rounded px-1.5 py-0.5 font-medium text-white" style={{ background: colour }}>
              <Sparkles size={12} aria-hidden />
              专题
            </span>
            <span className="text-muted">
              {entries.length} 类模板 · 共 {totalPages(entries)} 张可打印
            </span>
          </div>
          <h1 className="mt-2 text-2xl font-semibold" style={{ color: colour }}>
            {topic.title}
          </h1>
          {topic.subtitle && <p className="mt-1 text-sm text-ink">{topic.subtitle}</p>}
          {topic.description && <p className="mt-2 text-sm whitespace-pre-line text-muted">{topic.description}</p>}
        </div>
      </header>

      <div className="sticky top-0 z-20 -mx-8 mt-4 flex items-center gap-3 border-b border-line bg-white/85 px-8 py-3 backdrop-blur">
        <button
          type="button"
          aria-label="全选"
          disabled={usable.length === 0}
          onClick={() => setSelection((current) => toggleAll(entries, current))}
          className="flex h-5 w-5 items-center justify-center rounded border-2 text-xs font-bold text-white disabled:cursor-not-allowed disabled:opacity-50"
          style={count > 0 ? { background: colour, borderColor: colour } : { borderColor: '#d1d5db' }}
        >
          {allSelected ? '✓' : count > 0 ? <span className="h-0.5 w-2.5 rounded bg-white" /> : null}
        </button>
        <span className="text-sm text-ink">
          {allSelected ? '已全选' : count === 0 ? '全选' : `已选 ${count} 项`}
          {count > 0 && selectedPages > 0 && <span className="ml-1 text-muted">· 共 {selectedPages} 页</span>}
        </span>

        <div className="ml-auto flex items-center gap-2">
          {isDesktop() && (
            <button
              type="button"
              title="切换打印机"
              onClick={() => setPickRequest({ reason: 'default', settle: () => {} })}
              className="flex h-9 items-center gap-1.5 rounded-md border border-line bg-white px-3 text-sm text-ink hover:bg-line2"
            >
              <Printer size={14} aria-hidden />
              <span className="max-w-[180px] truncate">{printerLabel}</span>
              <ChevronDown size={14} className="text-muted" aria-hidden />
            </button>
          )}
          <div className="flex">
            <button
              type="button"
              title={format === 'image' ? '导出每页 PNG 图片' : '导出整套 PDF'}
              disabled={busy !== null || count === 0}
              onClick={() => void runBulk('export')}
              className="flex h-9 items-center gap-1.5 rounded-l-md border border-line bg-white px-3 text-sm text-ink hover:bg-line2 disabled:cursor-not-allowed disabled:opacity-50"
            >
              {busy === 'export' ? (
                <Loader2 size={14} className="animate-spin" />
              ) : format === 'image' ? (
                <ImageIcon size={14} aria-hidden />
              ) : (
                <FileText size={14} aria-hidden />
              )}
              {`导出 ${countText} ${format === 'image' ? '图片' : 'PDF'}`.replace(/\s+/g, ' ')}
            </button>
            <FormatMenu format={format} disabled={busy !== null} onChoose={chooseFormat} />
          </div>
          <button
            type="button"
            disabled={busy !== null || count === 0}
            onClick={() => void runBulk('print')}
            className="flex h-9 items-center gap-1.5 rounded-md px-4 text-sm font-medium text-white transition-opacity hover:opacity-90 disabled:cursor-not-allowed disabled:opacity-50"
            style={{ background: colour }}
          >
            {busy === 'print' ? <Loader2 size={14} className="animate-spin" /> : <Printer size={14} aria-hidden />}
            打印 {countText}
          </button>
        </div>
      </div>

      {entries.length === 0 ? (
        <p className="py-16 text-center text-sm text-muted">这个专题还没有添加内容</p>
      ) : (
        <div className="mt-5 grid grid-cols-2 gap-5">
          {entries.map((entry) => (
            <TopicItemCard
              key={entry.item.id}
              item={entry.item}
              template={entry.template}
              generator={entry.generator}
              params={entry.params}
              usable={entry.usable}
              selected={selection.has(entry.item.id)}
              onToggle={() => toggle(entry.item.id)}
              onExportSingle={() => runSingle('export', entry)}
              onPrintSingle={() => runSingle('print', entry)}
              themeColor={colour}
              exportFormat={format}
            />
          ))}
        </div>
      )}

      <PrinterPicker
        open={pickRequest !== null}
        reason={pickRequest?.reason}
        preferredHint={pickRequest?.hint}
        onPicked={(name) => settlePick(name, true)}
        onClose={() => settlePick(null, false)}
      />
    </div>
  );
}
