import { Check, Printer, RefreshCw, TriangleAlert, X } from 'lucide-react';
import { useCallback, useEffect, useState, type ReactNode } from 'react';
import {
  getPreferredPrinter,
  listPrinters,
  pickReasonNotice,
  printerStatusLabel,
  setPreferredPrinter,
  type PrinterInfo,
  type PrinterPickReason,
  type PrinterStatusTone,
} from './printers';

export interface PrinterPickerProps {
  open: boolean;
  reason?: PrinterPickReason;
  /** The printer named in the "unavailable" notice. */
  preferredHint?: string | null;
  /** Called with the chosen printer, or null for the system default. The caller closes the picker. */
  onPicked: (name: string | null) => void;
  onClose: () => void;
}

const STATUS_TEXT: Record<PrinterStatusTone, string> = {
  emerald: 'text-emerald-600',
  blue: 'text-blue-600',
  red: 'text-red-600',
  amber: 'text-amber-600',
};

const NOTICE_LOOK = {
  amber: 'border-amber-200 bg-amber-50 text-amber-800',
  red: 'border-red-200 bg-red-50 text-red-700',
};

interface OptionProps {
  title: string;
  subtitle: ReactNode;
  selected: boolean;
  disabled?: boolean;
  onSelect: () => void;
}

function PrinterOption({ title, subtitle, selected, disabled = false, onSelect }: OptionProps) {
  const chosen = selected && !disabled;
  return (
    <button
      type="button"
      role="radio"
      aria-checked={chosen}
      disabled={disabled}
      onClick={onSelect}
      className={
        'flex w-full items-center gap-3 rounded-lg border px-3 py-2.5 text-left transition-colors ' +
        (disabled
          ? 'cursor-not-allowed border-line opacity-50'
          : chosen
            ? 'border-primary bg-blue-50/60'
            : 'border-line hover:bg-line2')
      }
    >
      <span className="min-w-0 flex-1">
        <span className="block truncate text-sm font-medium text-ink">{title}</span>
        <span className="mt-0.5 flex items-center gap-1.5 text-xs text-muted">{subtitle}</span>
      </span>
      {chosen && <Check size={16} className="shrink-0 text-primary" aria-hidden />}
    </button>
  );
}

/** Lets the user keep a preferred printer; the list comes from the host's print system. */
export function PrinterPicker({ open, reason = 'default', preferredHint, onPicked, onClose }: PrinterPickerProps) {
  const [selection, setSelection] = useState<string | null>(null);
  const [printers, setPrinters] = useState<PrinterInfo[]>([]);
  const [loading, setLoading] = useState(false);

  const load = useCallback(async () => {
    setLoading(true);
    try {
      setPrinters(await listPrinters());
    } finally {
      setLoading(false);
    }
  }, []);

  useEffect(() => {
    if (!open) return;
    setSelection(getPreferredPrinter());
    void load();
  }, [open, load]);

  if (!open) return null;

  const notice = pickReasonNotice(reason, preferredHint);

  const save = () => {
    setPreferredPrinter(selection);
    console.info('[printer-picker] saved preferred=%s', selection ?? '(system default)');
    onPicked(selection);
  };

  return (
    <div className="fixed inset-0 z-[80] flex items-center justify-center p-4">
      <div className="animate-fade-in absolute inset-0 bg-black/30" onClick={onClose} aria-hidden />
      <div
        role="dialog"
        aria-modal="true"
        aria-label="选择打印机"
        className="animate-fade-in relative flex w-[420px] max-w-full flex-col rounded-xl bg-white shadow-card-hover"
      >
        <div className="flex items-center justify-between border-b border-line px-5 py-4">
          <h2 className="flex items-center gap-2 text-base font-semibold text-ink">
            <Printer size={18} className="text-primary" aria-hidden />
            选择打印机
          </h2>
          <button
            type="button"
            aria-label="关闭"
            title="关闭"
            onClick={onClose}
            className="rounded-md p-1 text-muted hover:bg-line2 hover:text-ink"
          >
            <X size={16} />
          </button>
        </div>

        <div className="flex flex-col gap-3 px-5 py-4">
          {notice && (
            <div className={`flex items-start gap-2 rounded-lg border px-3 py-2 text-xs ${NOTICE_LOOK[notice.tone]}`}>
              <TriangleAlert size={14} className="mt-0.5 shrink-0" aria-hidden />
              <span>{notice.text}</span>
            </div>
          )}
          <div className="flex items-center justify-between text-xs text-muted">
            <span>{loading ? '扫描中...' : `${printers.length} 台打印机`}</span>
            <button
              type="button"
              onClick={() => void load()}
              disabled={loading}
              className="flex items-center gap-1 text-primary hover:underline disabled:cursor-not-allowed disabled:opacity-60"
            >
              <RefreshCw size={12} className={loading ? 'animate-spin' : ''} aria-hidden />
              刷新
            </button>
          </div>
          <div role="radiogroup" aria-label="打印机" className="flex max-h-[60vh] flex-col gap-2 overflow-y-auto">
            <PrinterOption
              title="使用系统默认"
              subtitle="不指定打印机，由系统选择"
              selected={selection === null}
              onSelect={() => setSelection(null)}
            />
            {printers.map((printer) => {
              const status = printerStatusLabel(printer.status);
              return (
                <PrinterOption
                  key={printer.name}
                  title={printer.name}
                  subtitle={
                    <>
                      <span className={STATUS_TEXT[status.tone]}>{status.label}</span>
                      {printer.is_default && (
                        <span className="rounded bg-line2 px-1.5 py-px text-[10px] text-muted">系统默认</span>
                      )}
                    </>
                  }
                  selected={selection === printer.name}
                  disabled={printer.status === 'disabled'}
                  onSelect={() => setSelection(printer.name)}
                />
              );
            })}
          </div>
        </div>

        <div className="flex justify-end gap-2 border-t border-line px-5 py-3">
          <button
            type="button"
            onClick={onClose}
            className="h-9 rounded-md border border-line bg-white px-4 text-sm text-ink hover:bg-line2"
          >
            取消
          </button>
          <button
            type="button"
            onClick={save}
            className="flex h-9 items-center gap-1.5 rounded-md bg-primary px-4 text-sm font-medium text-white hover:bg-primary-hover"
          >
            <Check size={14} aria-hidden />
            保存并使用
          </button>
        </div>
      </div>
    </div>
  );
}
