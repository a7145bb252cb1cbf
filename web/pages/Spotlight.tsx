// The search box in the header: quick links to the categories while empty, ranked templates of
// the shared catalogue while the user types, and the chosen template's drawer.

import { Search, Sparkles, X } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { useNavigate } from 'react-router-dom';
import type { Template } from '../shell/api/records';
import { CATEGORY_LABELS, CATEGORY_ORDER, categoryColors, categoryLabel } from '../shell/templates/categories';
import { templateIcon } from '../shell/templates/templateIcons';
import { searchTemplates, useTemplateStore, type SearchHit } from '../shell/templates/templateStore';
import { mergeClassNames } from '../shell/ui/mergeClassNames';
import { showWipToast } from '../shell/ui/toast';
import { GeneratorDrawer } from '../workspace/GeneratorDrawer';
import { isUsable } from './catalogue';
import { highlightParts, moveActive } from './search';
import { useOutsidePress } from './useOutsidePress';
import { modalLayerOpen } from '../shell/ui/useEscape';

/** The notice of a template in development shows above the palette. */
const WIP_NOTICE_LAYER = 80;

export function HighlightedTitle({ title, query }: { title: string; query: string }) {
  const parts = highlightParts(title, query);
  if (!parts) return <>{title}</>;
  return (
    <>
      {parts.before}
      <mark className="rounded-sm bg-amber-100 px-0.5 text-amber-800">{parts.match}</mark>
      {parts.after}
    </>
  );
}

function matchHint(hit: SearchHit): string {
  switch (hit.matchedField) {
    case 'category':
      return `分类 · ${categoryLabel(hit.template.category) || hit.template.category}`;
    case 'tags':
      return '命中标签';
    default:
      return '';
  }
}

function SearchResultRow({
  hit,
  query,
  active,
  onHover,
  onChoose,
}: {
  hit: SearchHit;
  query: string;
  active: boolean;
  onHover: () => void;
  onChoose: () => void;
}) {
  const { template } = hit;
  const colours = categoryColors(template.category);
  const rowRef = useRef<HTMLButtonElement>(null);
  // The arrow keys move the highlight; the list scrolls with it, so Enter opens what is seen.
  useEffect(() => {
    if (active) rowRef.current?.scrollIntoView({ block: 'nearest' });
  }, [active]);
  const Icon = templateIcon(template.icon);
  const hint = matchHint(hit);
  return (
    <button
      ref={rowRef}
      type="button"
      data-template-code={template.code}
      aria-selected={active}
      onPointerEnter={onHover}
      onMouseEnter={onHover}
      onClick={onChoose}
      className={mergeClassNames('relative flex w-full items-center gap-3 px-3 py-2 text-left', active && 'bg-line2')}
    >
      {active && <span className="absolute top-1.5 bottom-1.5 left-0 w-1 rounded-r" style={{ background: colours.fg }} />}
      <span
        className="flex h-9 w-9 shrink-0 items-center justify-center rounded-lg"
        style={{ background: colours.bg, color: colours.fg }}
      >
        <Icon size={18} aria-hidden />
      </span>
      <span className="min-w-0 flex-1">
        <span className="flex items-center gap-2">
          <span className="truncate text-sm font-medium text-ink">
            <HighlightedTitle title={template.title} query={query} />
          </span>
          {!isUsable(template) && (
            <span className="shrink-0 rounded bg-line2 px-1.5 py-0.5 text-[10px] text-muted">开发中</span>
          )}
        </span>
        <span className="mt-0.5 block truncate text-xs text-muted-foreground">
          {hint && <span className="mr-1.5 text-muted">{hint}</span>}
          {template.description}
        </span>
      </span>
    </button>
  );
}

interface OpenedSheet {
  key: string;
  template: Template;
}

/** The key that summons the palette, as this keyboard names it: ⌘K on a Mac, Ctrl+K elsewhere. */
const SUMMON_KEY = /^Mac/.test(navigator.platform) ? '⌘K' : 'Ctrl+K';

export function Spotlight() {
  const navigate = useNavigate();
  const templates = useTemplateStore((state) => state.templates);
  const loaded = useTemplateStore((state) => state.loaded);
  const [query, setQuery] = useState('');
  const [open, setOpen] = useState(false);
  const [active, setActive] = useState(0);
  const [includeWip, setIncludeWip] = useState(false);
  const [opened, setOpened] = useState<OpenedSheet | null>(null);
  const boxRef = useRef<HTMLDivElement>(null);
  const inputRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    void useTemplateStore.getState().refresh();
  }, []);

  // Keyed on the catalogue itself: a refresh that replaces templates with as many others still
  // gives fresh results.
  const results = useMemo(() => searchTemplates(templates, query, includeWip), [templates, query, includeWip]);
  const blank = query.trim() === '';

  // Cmd+K or Ctrl+K anywhere in the window.
  useEffect(() => {
    const summon = (event: globalThis.KeyboardEvent) => {
      if ((event.metaKey || event.ctrlKey) && (event.key === 'k' || event.key === 'K')) {
        event.preventDefault();
        // Over a drawer or a dialog the palette is out of reach: a result would open a second
        // drawer over the first.
        if (modalLayerOpen()) return;
        inputRef.current?.focus();
        inputRef.current?.select();
        setOpen(true);
      }
    };
    window.addEventListener('keydown', summon);
    return () => window.removeEventListener('keydown', summon);
  }, []);

  // A press outside the box closes the palette and keeps the text.
  const closePalette = useCallback(() => setOpen(false), []);
  useOutsidePress(boxRef, open, closePalette);

  const changeQuery = (next: string) => {
    setQuery(next);
    setActive(0);
    setOpen(true);
  };
  const changeIncludeWip = (next: boolean) => {
    setIncludeWip(next);
    setActive(0);
  };
  const reset = () => {
    setOpen(false);
    setQuery('');
    setActive(0);
  };

  const choose = (template: Template) => {
    if (!isUsable(template)) {
      console.info(`[spotlight] template_wip code=${template.code}`);
      showWipToast(WIP_NOTICE_LAYER);
      return;
    }
    console.info(`[spotlight] open_generator code=${template.code}`);
    setOpened({ key: `spotlight-${template.code}-${Date.now()}`, template });
    reset();
    inputRef.current?.blur();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      if (query !== '') {
        setQuery('');
        setActive(0);
      } else {
        inputRef.current?.blur();
        setOpen(false);
      }
      return;
    }
    if (!open) return;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      setActive((index) => moveActive(index, event.key as 'ArrowDown' | 'ArrowUp', results.length));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const hit = results[Math.min(active, results.length - 1)];
      if (hit) choose(hit.template);
    }
  };

  return (
    <div ref={boxRef} className="relative w-full max-w-md" data-spotlight>
      <div className="relative">
        <Search size={16} className="pointer-events-none absolute top-1/2 left-3 -translate-y-1/2 text-muted" aria-hidden />
        <input
          ref={inputRef}
          type="text"
          role="combobox"
          aria-expanded={open}
          aria-label="搜索"
          placeholder="搜索内容、模板或主题…"
          value={query}
          onChange={(event) => changeQuery(event.target.value)}
          onFocus={() => setOpen(true)}
          onKeyDown={onKeyDown}
          className="h-9 w-full rounded-md border border-transparent bg-line2 pr-12 pl-9 text-sm text-ink outline-none transition-colors placeholder:text-muted-foreground focus:border-primary focus:bg-white"
        />
        {query !== '' ? (
          <button
            type="button"
            aria-label="清空"
            onClick={() => {
              changeQuery('');
              inputRef.current?.focus();
            }}
            className="absolute top-1/2 right-2 -translate-y-1/2 rounded p-1 text-muted hover:bg-line hover:text-ink"
          >
            <X size={14} />
          </button>
        ) : (
          <kbd className="pointer-events-none absolute top-1/2 right-2 -translate-y-1/2 rounded border border-line bg-white px-1.5 text-[11px] text-muted">
            {SUMMON_KEY}
          </kbd>
        )}
      </div>

      {open && (
        <div
          role="listbox"
          aria-label="搜索结果"
          className="animate-fade-in absolute top-full right-0 left-0 z-40 mt-1.5 max-h-[420px] overflow-y-auto rounded-xl border border-line bg-white py-2 shadow-card-hover"
        >
          {!loaded && <p className="px-3 py-2 text-xs text-muted">正在加载模板…</p>}

          {blank && (
            <div className="px-3 py-1">
              <p className="mb-2 text-xs font-medium text-muted-foreground">快捷分类</p>
              <div className="flex flex-wrap gap-2">
                {CATEGORY_ORDER.map((key) => (
                  <CategoryChip
                    key={key}
                    category={key}
                    onChoose={() => {
                      reset();
                      navigate(`/category/${key}`);
                    }}
                  />
                ))}
              </div>
              <p className="mt-3 flex items-center gap-1.5 text-xs text-muted-foreground">
                <Sparkles size={12} aria-hidden />
                按 {SUMMON_KEY} 随时唤起搜索 · 输入模板名、关键词或分类
              </p>
            </div>
          )}

          {!blank && results.length > 0 && (
            <>
              <div className="flex items-center justify-between px-3 pb-1 text-xs text-muted-foreground">
                <span>模板 ({results.length})</span>
                <label className="flex cursor-pointer items-center gap-1">
                  <input type="checkbox" checked={includeWip} onChange={(event) => changeIncludeWip(event.target.checked)} />
                  也显示规划中
                </label>
              </div>
              {results.map((hit, index) => (
                <SearchResultRow
                  key={hit.template.code}
                  hit={hit}
                  query={query}
                  active={index === active}
                  onHover={() => setActive(index)}
                  onChoose={() => choose(hit.template)}
                />
              ))}
            </>
          )}

          {!blank && results.length === 0 && loaded && (
            <div className="px-4 py-3 text-sm text-muted">
              <p className="text-ink">没找到「{query}」相关的模板</p>
              <p className="mt-1 text-xs">
                试试搜搜「描红」「迷宫」「数学」，或者在
                <button type="button" className="mx-0.5 text-primary hover:underline" onClick={() => changeIncludeWip(true)}>
                  也显示规划中
                </button>
                里看看
              </p>
              <button
                type="button"
                className="mt-2 text-xs text-primary hover:underline"
                onClick={() => {
                  reset();
                  navigate('/profile');
                }}
              >
                告诉我们你想要的模板 →
              </button>
            </div>
          )}
        </div>
      )}

      {opened && (
        <GeneratorDrawer key={opened.key} template={opened.template} open onClose={() => setOpened(null)} />
      )}
    </div>
  );
}

function CategoryChip({ category, onChoose }: { category: (typeof CATEGORY_ORDER)[number]; onChoose: () => void }) {
  const colours = categoryColors(category);
  const [hover, setHover] = useState(false);
  return (
    <button
      type="button"
      onClick={onChoose}
      onPointerEnter={() => setHover(true)}
      onPointerLeave={() => setHover(false)}
      className="rounded-full border border-line px-3 py-1 text-xs transition-colors"
      style={{ color: colours.fg, background: hover ? colours.bg : undefined }}
    >
      {CATEGORY_LABELS[category]}
    </button>
  );
}
