import type { ReactNode } from 'react';
import { twMerge } from 'tailwind-merge';
import type { GeneratorParams, ParamValue } from '../generator';
import { PageCountLabel } from './PageCountLabel';

// The controls every parameter panel repeats. Panels are a vertical stack of sections 20 px
// apart; colours come from the page's theme tokens (primary, ink, muted, line, line2).

/** A one-click preset: sets its values and keeps every other parameter. */
export interface ParamPreset {
  key: string;
  label: string;
  hint: string;
  values: GeneratorParams;
}

/** The old parameters with some keys replaced: panels always hand over a complete object. */
export function withParams(params: GeneratorParams, changes: Record<string, ParamValue>): GeneratorParams {
  return { ...params, ...changes };
}

export function PanelStack({ children }: { children: ReactNode }) {
  return <div className="flex flex-col gap-5">{children}</div>;
}

export function SectionLabel({ children }: { children: ReactNode }) {
  return <div className="mb-2 text-xs font-medium text-muted">{children}</div>;
}

export function PanelSection({ label, children }: { label: ReactNode; children: ReactNode }) {
  return (
    <section>
      <SectionLabel>{label}</SectionLabel>
      {children}
    </section>
  );
}

export interface OptionItem<T extends string> {
  value: T;
  label: ReactNode;
  sub?: ReactNode;
  /** Shown but not choosable (a choice the other settings make impossible). */
  disabled?: boolean;
}

const gridColumns: Record<number, string> = {
  2: 'grid-cols-2',
  3: 'grid-cols-3',
  4: 'grid-cols-4',
  5: 'grid-cols-5',
  6: 'grid-cols-6',
  7: 'grid-cols-7',
};

/** Equal buttons in a grid; the selected one is outlined in the primary colour. */
export function OptionGroup<T extends string>(props: {
  options: readonly OptionItem<T>[];
  value: T;
  onSelect: (value: T) => void;
  columns?: number;
}) {
  const { options, value, onSelect, columns = 3 } = props;
  return (
    <div className={twMerge('grid gap-2', gridColumns[Math.min(7, Math.max(2, columns))])}>
      {options.map((option) => {
        const selected = option.value === value;
        return (
          <button
            key={option.value}
            type="button"
            aria-pressed={selected}
            disabled={option.disabled}
            onClick={() => onSelect(option.value)}
            className={twMerge(
              'rounded-lg border px-2 py-2 text-sm transition-colors',
              selected
                ? 'border-primary bg-blue-50 font-semibold text-primary'
                : 'border-line bg-white text-ink hover:bg-line2',
              option.disabled && 'cursor-not-allowed opacity-40 hover:bg-white',
            )}
          >
            <div>{option.label}</div>
            {option.sub !== undefined && <div className="mt-0.5 text-[11px] font-normal text-muted-foreground">{option.sub}</div>}
          </button>
        );
      })}
    </div>
  );
}

/** A filter: one wide button for everything over a grid of the narrower choices. */
export function FilterChoices<T extends string>(props: {
  label: ReactNode;
  allValue: T;
  allLabel: ReactNode;
  options: readonly OptionItem<T>[];
  value: T;
  onSelect: (value: T) => void;
  columns?: number;
}) {
  const allSelected = props.value === props.allValue;
  return (
    <PanelSection label={props.label}>
      <button
        type="button"
        aria-pressed={allSelected}
        onClick={() => props.onSelect(props.allValue)}
        className={twMerge(
          'mb-2 w-full rounded-lg border py-2 text-sm',
          allSelected ? 'border-primary bg-blue-50 font-semibold text-primary' : 'border-line bg-white text-ink hover:bg-line2',
        )}
      >
        {props.allLabel}
      </button>
      <OptionGroup options={props.options} value={props.value} onSelect={props.onSelect} columns={props.columns} />
    </PanelSection>
  );
}

/** "主题": random mix first, then the generator's topics in table order. */
export function TopicGrid(props: {
  topics: readonly { key: string; label: string }[];
  value: string;
  onSelect: (topic: string) => void;
}) {
  const options: OptionItem<string>[] = [
    { value: 'random', label: '随机混合' },
    ...props.topics.map((topic) => ({ value: topic.key, label: topic.label })),
  ];
  return (
    <PanelSection label="主题">
      <OptionGroup options={options} value={props.value} onSelect={props.onSelect} columns={3} />
    </PanelSection>
  );
}

/** The one way a panel changes its parameters: the old ones with some keys replaced. */
export function paramSetter(params: GeneratorParams, onChange: (next: GeneratorParams) => void) {
  return (changes: Record<string, ParamValue>) => onChange(withParams(params, changes));
}

/**
 * A range slider under a header row: the label, the value in primary text and an optional muted
 * hint. `spread` puts the value at the right end of the row instead of beside the label. Lines
 * that belong under the slider (a page-count summary, a note) come as children.
 */
export function SliderSection(props: {
  label: ReactNode;
  /** The slider's accessible name; the label when that is plain text. */
  ariaLabel?: string;
  value: number;
  valueText: ReactNode;
  hint?: ReactNode;
  min?: number;
  max: number;
  onChange: (value: number) => void;
  spread?: boolean;
  children?: ReactNode;
}) {
  const { value, min = 1, max, onChange } = props;
  return (
    <section>
      <div className={twMerge('mb-2 flex items-baseline gap-2 text-xs', props.spread && 'justify-between')}>
        <span className="font-medium text-muted">{props.label}</span>
        <span className="font-semibold text-primary">{props.valueText}</span>
        {props.hint !== undefined && <span className="text-muted-foreground">{props.hint}</span>}
      </div>
      <input
        type="range"
        aria-label={props.ariaLabel ?? (typeof props.label === 'string' ? props.label : undefined)}
        min={min}
        max={max}
        value={Math.min(Math.max(value, min), max)}
        onChange={(event) => onChange(Number(event.target.value))}
        className="w-full accent-primary"
      />
      {props.children}
    </section>
  );
}

/** A small slider with its label and value on one line, for two sliders side by side. */
export function InlineSlider(props: {
  label: string;
  value: number;
  min: number;
  max: number;
  disabled?: boolean;
  onChange: (value: number) => void;
}) {
  return (
    <label className="flex flex-1 flex-col gap-1 text-xs text-muted">
      <span>
        {props.label} <span className="font-semibold text-primary">{props.value}</span>
      </span>
      <input
        type="range"
        aria-label={props.label}
        min={props.min}
        max={props.max}
        value={props.value}
        disabled={props.disabled}
        onChange={(event) => props.onChange(Number(event.target.value))}
        className="w-full accent-primary"
      />
    </label>
  );
}

/**
 * "页数" with its limit, a slider writing the page count, the page-count summary and a note on
 * where the limit comes from. Every panel's page-count row is this one control.
 */
export function PageCountSlider(props: {
  /** Pages shown (already capped where the panel caps them). */
  count: number;
  limit: number;
  onChange: (count: number) => void;
  perPage?: number;
  unit?: string;
  total?: number;
  /** The summary under the slider ("共 N 题" and the like); on unless a panel has none. */
  summary?: boolean;
  /** How the limit reads after the count: "最多 N 页" unless a panel words it otherwise; null for none. */
  limitText?: string | null;
  note?: ReactNode;
}) {
  const { count, limit, onChange, summary = true, limitText = `最多 ${limit} 页` } = props;
  return (
    <SliderSection
      label="页数"
      value={count}
      valueText={`${count} 页`}
      hint={limitText === null ? undefined : `/ ${limitText}`}
      max={limit}
      onChange={onChange}
    >
      {summary && <PageCountLabel pages={count} perPage={props.perPage} unit={props.unit} total={props.total} />}
      {props.note}
    </SliderSection>
  );
}

/** A 36 × 20 switch: line colour when off, primary when on, with a white 16 px knob. */
export function Switch(props: { checked: boolean; onChange: (checked: boolean) => void; label: string }) {
  const { checked, onChange, label } = props;
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      onClick={() => onChange(!checked)}
      className={twMerge('relative h-5 w-9 shrink-0 rounded-full transition-colors', checked ? 'bg-primary' : 'bg-line')}
    >
      <span
        className="absolute top-0.5 h-4 w-4 rounded-full bg-white shadow transition-all"
        style={{ left: checked ? 18 : 2 }}
      />
    </button>
  );
}

/**
 * A setting that is on or off: its title and a one-line hint on the left, the switch on the right.
 * A `disabled` row is dimmed and its switch cannot be moved (a setting the other choices exclude).
 */
export function SwitchRow(props: {
  title: string;
  hint: ReactNode;
  checked: boolean;
  onChange: (checked: boolean) => void;
  disabled?: boolean;
}) {
  const toggle = <Switch checked={props.checked} onChange={props.onChange} label={props.title} />;
  return (
    <div className={twMerge('flex items-center justify-between gap-3', props.disabled && 'opacity-50')}>
      <div>
        <div className="text-sm font-medium text-ink">{props.title}</div>
        <div className="text-xs text-muted">{props.hint}</div>
      </div>
      {props.disabled === undefined ? toggle : <fieldset disabled={props.disabled}>{toggle}</fieldset>}
    </div>
  );
}

/** The last row of most panels: the cream page decoration on or off. */
export function DecorationSwitch(props: {
  checked: boolean;
  onChange: (checked: boolean) => void;
  title?: string;
  hint?: string;
}) {
  const { title = '奶油纸面', hint = '关掉则用纯白底，更省墨' } = props;
  return <SwitchRow title={title} hint={hint} checked={props.checked} onChange={props.onChange} />;
}

/** "一键预设": one button per preset, its label with "应用 →" at the right and its hint under it. */
export function PresetList(props: { presets: readonly ParamPreset[]; onApply: (values: GeneratorParams) => void }) {
  return (
    <PanelSection label="一键预设">
      <div className="grid grid-cols-1 gap-2">
        {props.presets.map((preset) => (
          <button
            key={preset.key}
            type="button"
            onClick={() => props.onApply(preset.values)}
            className="rounded-lg border border-line bg-white px-3 py-2 text-left transition-colors hover:bg-line2"
          >
            <div className="flex items-center justify-between text-sm text-ink">
              <span className="font-medium">{preset.label}</span>
              <span className="text-xs text-primary">应用 →</span>
            </div>
            <div className="mt-0.5 text-xs text-muted-foreground">{preset.hint}</div>
          </button>
        ))}
      </div>
    </PanelSection>
  );
}

/** "孩子姓名（可选）": a one-line field cut to `limit` characters, an example name as placeholder. */
export function ChildNameField(props: {
  value: string;
  placeholder: string;
  limit: number;
  onChange: (name: string) => void;
  note?: ReactNode;
}) {
  return (
    <PanelSection
      label={
        <>
          孩子姓名 <span className="text-muted-foreground">（可选）</span>
        </>
      }
    >
      <input
        type="text"
        value={props.value}
        placeholder={props.placeholder}
        onChange={(event) => props.onChange(event.target.value.slice(0, props.limit))}
        className="h-10 w-full rounded-lg border border-line bg-[#FAFAFA] px-3.5 text-sm outline-none focus:border-primary focus:bg-white"
      />
      {props.note !== undefined && <div className="mt-1 text-xs text-muted-foreground">{props.note}</div>}
    </PanelSection>
  );
}

/** Under a topic's page count: how many pictures the topic holds and so how many pages it fills. */
export function TopicPageNote({ label, poolSize, limit }: { label: string; poolSize: number; limit: number }) {
  return (
    <div className="mt-1 text-[11px] text-muted-foreground">
      {`「${label}」主题共 ${poolSize} 个素材，最多生成 ${limit} 页不重复。需要更多请切到「随机混合」。`}
    </div>
  );
}

/**
 * The page count of a card sheet, which writes its `count` in cards: pages of `perPage` cards,
 * never more cards than the filter holds (`cards`).
 */
export function CardPageCountSlider(props: {
  pages: number;
  maxPages: number;
  perPage: number;
  cards: number;
  total: number;
  onChange: (count: number) => void;
  note: ReactNode;
}) {
  return (
    <PageCountSlider
      count={props.pages}
      limit={props.maxPages}
      limitText={`最多 ${props.maxPages}`}
      onChange={(pages) => props.onChange(Math.min(pages * props.perPage, props.cards))}
      perPage={props.perPage}
      unit="卡"
      total={props.total}
      note={<div className="mt-1 text-xs text-muted-foreground">{props.note}</div>}
    />
  );
}
