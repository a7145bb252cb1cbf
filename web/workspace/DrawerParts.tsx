// The smaller pieces of the generator drawer: the pager, the split export button with its
// format menu, the personalization switch and the guard around a generator's own components.

import { ChevronLeft, ChevronRight, ChevronUp } from 'lucide-react';
import { Component, useEffect, useRef, useState, type ErrorInfo, type ReactNode } from 'react';
import { mergeClassNames } from '../shell/ui/mergeClassNames';
import { pagerItems } from './pager';

const PAGER_BUTTON =
  'flex h-6 w-6 items-center justify-center rounded text-xs tabular-nums transition-colors disabled:cursor-not-allowed disabled:opacity-40';

export function Pager({ page, pageCount, onPage }: { page: number; pageCount: number; onPage: (page: number) => void }) {
  return (
    <nav className="flex items-center justify-center gap-1" aria-label="翻页">
      <button
        type="button"
        title="上一页"
        aria-label="上一页"
        className={mergeClassNames(PAGER_BUTTON, 'text-muted hover:bg-line2')}
        disabled={page <= 1}
        onClick={() => onPage(page - 1)}
      >
        <ChevronLeft size={14} />
      </button>
      {pagerItems(page, pageCount).map((item) =>
        item.kind === 'gap' ? (
          <span key={item.key} className="w-4 text-center text-xs text-muted-foreground">
            …
          </span>
        ) : (
          <button
            key={item.page}
            type="button"
            aria-current={item.page === page ? 'page' : undefined}
            className={mergeClassNames(
              PAGER_BUTTON,
              item.page === page ? 'bg-primary font-medium text-white' : 'text-ink hover:bg-line2',
            )}
            onClick={() => onPage(item.page)}
          >
            {item.page}
          </button>
        ),
      )}
      <button
        type="button"
        title="下一页"
        aria-label="下一页"
        className={mergeClassNames(PAGER_BUTTON, 'text-muted hover:bg-line2')}
        disabled={page >= pageCount}
        onClick={() => onPage(page + 1)}
      >
        <ChevronRight size={14} />
      </button>
    </nav>
  );
}

export interface MenuEntry {
  key: string;
  label: string;
  hint?: string;
  onChoose: () => void;
}

interface SplitButtonProps {
  icon: ReactNode;
  label: string;
  title?: string;
  menuLabel: string;
  entries: MenuEntry[];
  disabled: boolean;
  onRun: () => void;
  /** The larger, white button of the main row, or the compact one of the answer row. */
  size: 'main' | 'answer';
}

/** A button that runs the current export, with an arrow that opens the format menu above it. */
export function SplitButton({ icon, label, title, menuLabel, entries, disabled, onRun, size }: SplitButtonProps) {
  const [menuOpen, setMenuOpen] = useState(false);
  const container = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!menuOpen) return;
    const closeOnOutsidePress = (event: PointerEvent) => {
      if (!container.current?.contains(event.target as Node)) setMenuOpen(false);
    };
    document.addEventListener('pointerdown', closeOnOutsidePress);
    return () => document.removeEventListener('pointerdown', closeOnOutsidePress);
  }, [menuOpen]);

  const height = size === 'main' ? 'h-10 text-sm' : 'h-8 text-xs';
  const half = mergeClassNames(
    'flex items-center border border-line bg-white text-ink transition-colors hover:bg-line2',
    'disabled:cursor-not-allowed disabled:opacity-50 disabled:hover:bg-white',
    height,
  );
  return (
    <div ref={container} className="relative flex flex-1">
      <button
        type="button"
        title={title}
        disabled={disabled}
        onClick={onRun}
        className={mergeClassNames(half, 'flex-1 justify-center gap-1.5 rounded-l-md px-3 font-medium')}
      >
        {icon}
        {label}
      </button>
      <button
        type="button"
        aria-label={menuLabel}
        title={menuLabel}
        aria-haspopup="menu"
        aria-expanded={menuOpen}
        disabled={disabled}
        onClick={() => setMenuOpen((open) => !open)}
        className={mergeClassNames(half, '-ml-px justify-center rounded-r-md px-2 text-muted')}
      >
        <ChevronUp size={14} />
      </button>
      {menuOpen && (
        <div
          role="menu"
          className="animate-fade-in absolute bottom-full left-0 z-10 mb-1.5 w-full min-w-[160px] overflow-hidden rounded-md border border-line bg-white py-1 shadow-card-hover"
        >
          {entries.map((entry) => (
            <button
              key={entry.key}
              type="button"
              role="menuitem"
              className="flex w-full items-baseline justify-between gap-3 px-3 py-2 text-left text-sm text-ink hover:bg-line2"
              onClick={() => {
                setMenuOpen(false);
                entry.onChoose();
              }}
            >
              <span>{entry.label}</span>
              {entry.hint && <span className="text-xs text-muted-foreground">{entry.hint}</span>}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

interface GuardProps {
  /** A change of this value (new parameters) lets the generator's components try again. */
  resetKey: string;
  onReset: () => void;
  children: ReactNode;
}

/**
 * Keeps a generator's panel or preview that throws on odd parameters from blanking the whole
 * application: the drawer stays usable and offers the defaults.
 */
export class GeneratorGuard extends Component<GuardProps, { error: Error | null; key: string }> {
  override state = { error: null as Error | null, key: this.props.resetKey };

  static getDerivedStateFromError(error: unknown) {
    return { error: error instanceof Error ? error : new Error(String(error)) };
  }

  static getDerivedStateFromProps(props: GuardProps, state: { error: Error | null; key: string }) {
    return props.resetKey !== state.key ? { error: null, key: props.resetKey } : null;
  }

  override componentDidCatch(error: unknown, info: ErrorInfo) {
    console.error('[drawer] generator_render_failed', error, info.componentStack);
  }

  override render() {
    if (!this.state.error) return this.props.children;
    return (
      <div className="rounded-lg border border-red-200 bg-red-50 px-3 py-3 text-xs text-red-700">
        <p>这组参数无法显示：{this.state.error.message}</p>
        <button type="button" className="mt-2 text-primary hover:underline" onClick={this.props.onReset}>
          恢复默认参数
        </button>
      </div>
    );
  }
}
