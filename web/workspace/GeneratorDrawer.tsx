// The workspace in which one catalogue template becomes a sheet: parameters, live preview with a
// pager, a new random sheet, the favourite star, and the outputs (PDF, PNG pages, print) for the
// sheet and for its answer version.

import { Dices, FileText, ImageIcon, KeyRound, Printer, Star, X } from 'lucide-react';
import { useCallback, useEffect, useId, useMemo, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { isDesktop } from '../bridge/invoke';
import type { GeneratorParams, WorksheetGenerator } from '../kit/generator';
import { Switch } from '../kit/panel/controls';
import { findGenerator } from '../tools';
import { addFavorite, createHistory, listFavorites, removeFavorite } from '../shell/api/endpoints';
import type { Template } from '../shell/api/records';
import { useChildStore } from '../shell/children/childStore';
import { Button } from '../shell/ui/Button';
import { mergeClassNames } from '../shell/ui/mergeClassNames';
import { showToast } from '../shell/ui/toast';
import { GeneratorGuard, Pager, SplitButton } from './DrawerParts';
import { DRAWER_MESSAGE_LAYER, UNREADABLE_RECORD_MESSAGE, drawerStartParams, freshParams, openingParams } from './drawerStart';
import { downloadBlob, downloadImages, saveImagesToFolder, savePdfWithDialog } from './export';
import { getPreferredExportFormat, setPreferredExportFormat, type ExportFormat } from './exportFormat';
import { progressText, runOutput, type OutputKind, type OutputProgress, type OutputServices, type ToastTone } from './outputs';
import { printPdf } from './printChain';
import { getPreferredPrinter, type PrinterPickReason } from './printers';
import { IncompleteSheetDialog } from './IncompleteSheetDialog';
import { forgetOpenDrawer, rememberOpenDrawer } from './drawerRestore';
import { PrinterPicker } from './PrinterPicker';
import { drawerPageCount, hasNumericSeed, localDateString, newSeed } from './sheetParams';
import { useEscape } from '../shell/ui/useEscape';

export interface GeneratorDrawerProps {
  template: Template | null;
  open: boolean;
  onClose: () => void;
  /** Parameters saved with a history or favourite record; the saved sheet comes out the same. */
  initialParams?: GeneratorParams | null;
  /** Replaying a history record: the personalization switch is hidden (and stays on). */
  replayMode?: boolean;
}

function notify(text: string, tone: ToastTone = 'info'): void {
  showToast(text, tone, DRAWER_MESSAGE_LAYER);
}

const outputServices: Omit<OutputServices, 'confirmIncomplete'> = {
  isDesktop: () => isDesktop(),
  nowMs: () => Date.now(),
  today: () => localDateString(),
  savePdfWithDialog: (bytes, name) => savePdfWithDialog(bytes, name),
  downloadBlob: (bytes, name) => downloadBlob(bytes, name),
  pdfToImages: async (bytes, options) => (await import('./pdfToImages')).pdfToImages(bytes, options),
  saveImagesToFolder: (images, base, pageCount) => saveImagesToFolder(images, base, undefined, pageCount),
  downloadImages: (images, base) => downloadImages(images, base),
  printPdf: (bytes, name, options) => printPdf(bytes, name, options),
  createHistory: (record) => createHistory(record),
  showToast: notify,
};

interface SheetState {
  code: string;
  params: GeneratorParams;
}

interface PickRequest {
  reason: PrinterPickReason;
  hint?: string;
  settle: (name: string | null) => void;
}

// The drawer is an overlay of the whole window: it renders into the document body, so the page
// that opens it (its spacing, scrolling or stacking) can never shift or clip it.
function DrawerShell({ onClose, children }: { onClose: () => void; children: ReactNode }) {
  useEscape(true, onClose);
  return createPortal(
    <>
      <div className="animate-fade-in fixed inset-0 z-50 bg-black/5" onClick={onClose} aria-hidden />
      <aside
        role="dialog"
        aria-modal="true"
        className="animate-drawer-in fixed top-0 right-0 z-50 flex h-full w-[420px] max-w-full flex-col border-l border-line bg-white shadow-card-hover"
      >
        {children}
      </aside>
    </>,
    document.body,
  );
}

function DrawerHeader({ title, subtitle, onClose }: { title: string; subtitle: string; onClose: () => void }) {
  return (
    <header className="flex items-start justify-between gap-3 border-b border-line px-5 py-4">
      <div className="min-w-0">
        <h2 className="truncate text-base font-semibold text-ink">{title}</h2>
        <p className="mt-0.5 text-xs text-muted-foreground">{subtitle}</p>
      </div>
      <button
        type="button"
        aria-label="关闭"
        title="关闭"
        onClick={onClose}
        className="rounded-md p-1.5 text-muted transition-colors hover:bg-line2 hover:text-ink"
      >
        <X size={16} />
      </button>
    </header>
  );
}

export function GeneratorDrawer({ template, open, onClose, initialParams, replayMode = false }: GeneratorDrawerProps) {
  const code = template?.code;
  const generator = useMemo(() => (code === undefined ? null : findGenerator(code)), [code]);

  // Everything below lives as long as the caller keeps this drawer, open or not.
  const [start] = useState(() => (generator ? drawerStartParams(generator, initialParams) : null));
  const [sheet, setSheet] = useState<SheetState | null>(() =>
    generator && start ? { code: generator.code, params: start.params } : null,
  );
  const [page, setPage] = useState(1);
  const [busy, setBusy] = useState(false);
  const [progress, setProgress] = useState<OutputProgress | null>(null);
  // Whether the template is a favourite, and for which template that is known: a new template
  // starts as not favourited until the service says otherwise, while a failed request keeps
  // what was known.
  const [favourite, setFavourite] = useState<{ code: string; on: boolean } | null>(null);
  const favourited = favourite !== null && favourite.code === code && favourite.on;
  const setFavourited = (on: boolean) => {
    if (code !== undefined) setFavourite({ code, on });
  };
  const [favouriteBusy, setFavouriteBusy] = useState(false);
  const [showPersonalization, setShowPersonalization] = useState(true);
  const [exportFormat, setExportFormat] = useState<ExportFormat>(() => getPreferredExportFormat());
  const [printerLabel, setPrinterLabel] = useState<string | null>(() => getPreferredPrinter());
  const [pickRequest, setPickRequest] = useState<PickRequest | null>(null);
  const [incompleteQuestion, setIncompleteQuestion] = useState<{ kind: OutputKind; settle: (goOn: boolean) => void } | null>(null);
  const child = useChildStore((state) => state.current);

  // A drawer that stays mounted while its caller shows another template starts that one afresh.
  if (generator && sheet?.code !== generator.code) {
    setSheet({ code: generator.code, params: openingParams(generator) });
    setPage(1);
  }
  const params = generator && sheet?.code === generator.code ? sheet.params : null;

  // The open drawer is kept as it changes, so a page the host has to load again (its web process
  // ended) opens it again as it was.
  const owner = useId();
  useEffect(() => {
    if (!open || !template || !params) return;
    rememberOpenDrawer({ path: window.location.pathname, template, params, replayMode, owner });
  }, [open, template, params, replayMode, owner]);
  useEffect(() => {
    if (!open) return;
    return () => forgetOpenDrawer(owner);
  }, [open, owner]);
  const pageCount = drawerPageCount(generator, params);
  if (page > pageCount) setPage(pageCount);

  useEffect(() => {
    if (start?.unreadable) notify(UNREADABLE_RECORD_MESSAGE, 'warn');
  }, [start]);

  // Whether the template is a favourite; a reply for a drawer that closed or moved on is dropped.
  const favouriteQuery = useRef(0);
  useEffect(() => {
    const ticket = ++favouriteQuery.current;
    if (!open || !code) return;
    void listFavorites().then((reply) => {
      if (ticket !== favouriteQuery.current) return;
      if (reply && reply.code === 0 && reply.data) {
        const list = Array.isArray(reply.data.list) ? reply.data.list : [];
        setFavourite({ code, on: list.some((entry) => entry.template_code === code) });
      }
    });
    return () => {
      favouriteQuery.current++;
    };
  }, [open, code]);

  const setParams = useCallback(
    (next: GeneratorParams) => {
      if (generator) setSheet({ code: generator.code, params: next });
    },
    [generator],
  );

  const askForPrinter = useCallback(
    (reason: PrinterPickReason, hint?: string) =>
      new Promise<string | null>((resolve) => setPickRequest({ reason, hint, settle: resolve })),
    [],
  );

  const confirmIncomplete = useCallback(
    (kind: OutputKind) => new Promise<boolean>((resolve) => setIncompleteQuestion({ kind, settle: resolve })),
    [],
  );

  if (!template || !open) return null;

  if (!generator || !params) {
    return (
      <DrawerShell onClose={onClose}>
        <DrawerHeader title={template.title} subtitle="开发中" onClose={onClose} />
        <div className="flex flex-1 items-center justify-center px-8 text-center text-sm text-muted">
          该生成器还在路上，敬请期待 ✨
        </div>
      </DrawerShell>
    );
  }

  const rollSeed = () => {
    const seed = newSeed();
    setParams({ ...params, seed });
    setPage(1);
    console.info(`[drawer] roll_seed code=${generator.code} seed=${seed}`);
  };

  const toggleFavourite = async () => {
    if (favouriteBusy) return;
    setFavouriteBusy(true);
    console.info(`[drawer] favorite_toggle code=${generator.code} current=${favourited}`);
    try {
      if (favourited) {
        const reply = await removeFavorite(generator.code);
        if (reply?.code === 0) {
          setFavourited(false);
          notify('已取消收藏');
        } else {
          notify(`取消收藏失败：${reply?.msg || '未知错误'}`, 'error');
        }
      } else {
        const reply = await addFavorite({ template_code: generator.code, params: JSON.stringify(params) });
        if (reply?.code === 0) {
          setFavourited(true);
          notify('已收藏 ⭐');
        } else {
          notify(`收藏失败：${reply?.msg || '未知错误'}`, 'error');
        }
      }
    } catch (error) {
      console.error('[drawer] favorite_toggle_failed', error);
      notify('收藏操作失败', 'error');
    } finally {
      setFavouriteBusy(false);
    }
  };

  const run = async (kind: OutputKind, answer: boolean) => {
    setBusy(true);
    try {
      await runOutput(
        {
          kind,
          answer,
          template,
          generator,
          params,
          pageCount,
          child: child ? { name: child.name } : null,
          showPersonalization,
          printOptions: { onNeedsPick: askForPrinter },
          onProgress: setProgress,
        },
        { ...outputServices, confirmIncomplete },
      );
    } finally {
      setBusy(false);
      setProgress(null);
    }
  };

  const exportKind = (format: ExportFormat): OutputKind => (format === 'image' ? 'export-image' : 'export');
  const chooseFormat = (format: ExportFormat, answer: boolean) => {
    setPreferredExportFormat(format);
    setExportFormat(format);
    void run(exportKind(format), answer);
  };

  const settlePick = (name: string | null, picked: boolean) => {
    pickRequest?.settle(name);
    if (picked) setPrinterLabel(name);
    setPickRequest(null);
  };

  const { ParamsPanel, Preview } = generator;
  const resetToDefaults = () => {
    setParams(freshParams(generator));
    setPage(1);
  };
  const guardKey = JSON.stringify(params);
  const mainLocked = busy || favouriteBusy;

  return (
    <DrawerShell onClose={onClose}>
      <DrawerHeader title={template.title} subtitle="参数化生成 · 无限题库" onClose={onClose} />

      <div className="flex-1 space-y-5 overflow-y-auto px-5 py-4">
        {child && !replayMode && (
          <div className="flex items-center justify-between gap-3 rounded-lg border border-blue-100 bg-blue-50/60 px-3 py-2.5">
            <div className="min-w-0">
              <p className="truncate text-sm font-medium text-ink">印上「{child.name}」专属标识</p>
              <p className="text-xs text-muted-foreground">右上角小字</p>
            </div>
            <Switch checked={showPersonalization} label="印上专属标识" onChange={setShowPersonalization} />
          </div>
        )}

        <GeneratorGuard resetKey={guardKey} onReset={resetToDefaults}>
          <ParamsPanel params={params} onChange={setParams} />
        </GeneratorGuard>

        <section className="space-y-2">
          <div className="flex items-center justify-between text-xs">
            <span className="font-medium text-muted">实时预览</span>
            <span className="flex items-center gap-3">
              {hasNumericSeed(params) && generator?.drawsFromSeed !== false && (
                <button
                  type="button"
                  title="换一组新题（重新生成随机种子）"
                  onClick={rollSeed}
                  className="flex items-center gap-1 text-primary hover:underline"
                >
                  <Dices size={14} aria-hidden />
                  换一组
                </button>
              )}
              <span className="tabular-nums text-muted-foreground">
                第 {page} / {pageCount} 页
              </span>
            </span>
          </div>
          <div className="rounded-lg border border-line bg-line2/60 p-3">
            <GeneratorGuard resetKey={guardKey} onReset={resetToDefaults}>
              <Preview params={params} page={page} />
            </GeneratorGuard>
          </div>
          <Pager page={page} pageCount={pageCount} onPage={setPage} />
        </section>
      </div>

      <footer className="space-y-3 border-t border-line bg-[#FAFAFA] px-5 py-4">
        {busy && progress && (
          <p role="status" className="text-xs tabular-nums text-muted">
            {progressText(progress)}
          </p>
        )}
        {isDesktop() && (
          <div className="flex items-center gap-1.5 text-xs text-muted">
            <Printer size={12} aria-hidden />
            <span>打印机：</span>
            <span className="min-w-0 truncate text-ink">{printerLabel ?? '系统默认'}</span>
            <button
              type="button"
              title="选择打印机"
              className="ml-1 text-primary hover:underline"
              onClick={() => setPickRequest({ reason: 'default', settle: () => {} })}
            >
              切换
            </button>
          </div>
        )}

        <div className="flex items-center gap-2">
          <button
            type="button"
            title={favourited ? '取消收藏' : '收藏'}
            aria-label={favourited ? '取消收藏' : '收藏'}
            aria-pressed={favourited}
            disabled={mainLocked}
            onClick={() => void toggleFavourite()}
            className={mergeClassNames(
              'flex h-10 w-10 shrink-0 items-center justify-center rounded-md border border-line bg-white transition-colors hover:bg-line2',
              'disabled:cursor-not-allowed disabled:opacity-50',
              favourited ? 'text-amber-500' : 'text-muted',
            )}
          >
            <Star size={18} fill={favourited ? 'currentColor' : 'none'} />
          </button>
          <SplitButton
            size="main"
            icon={exportFormat === 'image' ? <ImageIcon size={16} aria-hidden /> : <FileText size={16} aria-hidden />}
            label={exportFormat === 'image' ? ' 导出图片' : ' 导出 PDF'}
            menuLabel="切换导出格式"
            disabled={mainLocked}
            onRun={() => void run(exportKind(exportFormat), false)}
            entries={[
              { key: 'pdf', label: '导出 PDF', hint: '1 个文件', onChoose: () => chooseFormat('pdf', false) },
              { key: 'image', label: '导出图片', hint: '每页一张', onChoose: () => chooseFormat('image', false) },
            ]}
          />
          <Button className="h-10 flex-1" loading={busy} onClick={() => void run('print', false)}>
            <Printer size={16} aria-hidden /> 立即打印
          </Button>
        </div>

        {generator.answerKey && (
          <div className="flex items-center gap-2">
            <span className="flex shrink-0 items-center gap-1 text-xs text-muted">
              <KeyRound size={12} aria-hidden />
              答案版
            </span>
            <SplitButton
              size="answer"
              icon={exportFormat === 'image' ? <ImageIcon size={14} aria-hidden /> : <FileText size={14} aria-hidden />}
              label={exportFormat === 'image' ? '答案图片' : '答案 PDF'}
              title={exportFormat === 'image' ? '下载答案版图片（不写入历史）' : '下载答案版 PDF（不写入历史）'}
              menuLabel="切换答案版导出格式"
              disabled={busy}
              onRun={() => void run(exportKind(exportFormat), true)}
              entries={[
                { key: 'pdf', label: '答案 PDF', onChoose: () => chooseFormat('pdf', true) },
                { key: 'image', label: '答案图片', onChoose: () => chooseFormat('image', true) },
              ]}
            />
            <button
              type="button"
              title="打印带答案的版本（不写入历史）"
              disabled={busy}
              onClick={() => void run('print', true)}
              className="flex h-8 flex-1 items-center justify-center gap-1 rounded-md border border-line bg-white text-xs font-medium text-ink transition-colors hover:bg-line2 disabled:cursor-not-allowed disabled:opacity-50"
            >
              <Printer size={14} aria-hidden />
              打印答案
            </button>
          </div>
        )}
      </footer>

      <IncompleteSheetDialog
        kind={incompleteQuestion?.kind ?? null}
        onAnswer={(goOn) => {
          incompleteQuestion?.settle(goOn);
          setIncompleteQuestion(null);
        }}
      />
      <PrinterPicker
        open={pickRequest !== null}
        reason={pickRequest?.reason}
        preferredHint={pickRequest?.hint}
        onPicked={(name) => settlePick(name, true)}
        onClose={() => settlePick(null, false)}
      />
    </DrawerShell>
  );
}
