import { TriangleAlert } from 'lucide-react';
import type { OutputKind } from './fileNames';
import { useEscape } from '../shell/ui/useEscape';

const GO_ON_LABEL: Record<OutputKind, string> = {
  export: '仍然导出',
  'export-image': '仍然导出',
  print: '仍然打印',
};

interface IncompleteSheetDialogProps {
  /** The output waiting for the parent's answer, or null when nothing is asked. */
  kind: OutputKind | null;
  onAnswer(goOn: boolean): void;
}

/** Asked before a sheet that lacks some of its pictures is saved or printed. */
export function IncompleteSheetDialog({ kind, onAnswer }: IncompleteSheetDialogProps) {
  useEscape(kind !== null, () => onAnswer(false));
  if (kind === null) return null;
  return (
    <div className="fixed inset-0 z-[80] flex items-center justify-center p-4">
      <div className="animate-fade-in absolute inset-0 bg-black/30" onClick={() => onAnswer(false)} aria-hidden />
      <div
        role="alertdialog"
        aria-modal="true"
        aria-label="有图片未能载入"
        className="animate-fade-in relative flex w-[380px] max-w-full flex-col gap-4 rounded-xl bg-white px-5 py-4 shadow-card-hover"
      >
        <h2 className="flex items-center gap-2 text-base font-semibold text-ink">
          <TriangleAlert size={18} className="text-amber-500" aria-hidden />
          有图片未能载入
        </h2>
        <p className="text-sm text-muted">这份练习缺少部分图片，孩子可能没法完成。可以先取消，检查网络后在预览中重新载入。</p>
        <div className="flex justify-end gap-2">
          <button
            type="button"
            onClick={() => onAnswer(false)}
            className="h-9 rounded-md border border-line bg-white px-4 text-sm text-ink hover:bg-line2"
          >
            取消
          </button>
          <button
            type="button"
            onClick={() => onAnswer(true)}
            className="h-9 rounded-md bg-primary px-4 text-sm font-medium text-white hover:opacity-90"
          >
            {GO_ON_LABEL[kind]}
          </button>
        </div>
      </div>
    </div>
  );
}
