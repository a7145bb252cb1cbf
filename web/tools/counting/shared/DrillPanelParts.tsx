import { useEffect, type ReactNode } from 'react';
import { countTopicButtons } from '../../../catalogue/countPools';
import type { GeneratorParams } from '../../../kit/generator';
import {
  DecorationSwitch,
  OptionGroup,
  PageCountSlider,
  PanelSection,
  PanelStack,
  paramSetter,
  TopicGrid,
  withParams,
  type OptionItem,
} from '../../../kit/panel/controls';

// Panel pieces the counting sheets repeat: the counting-topic grid, rows of numeric choices and the
// page count held within the panel's limit.

export function CountTopicGrid(props: { value: string; onSelect: (topic: string) => void }) {
  return <TopicGrid topics={countTopicButtons()} value={props.value} onSelect={props.onSelect} />;
}

export interface NumberChoice {
  value: number;
  label: ReactNode;
  sub?: ReactNode;
  disabled?: boolean;
}

/** A row of number buttons with one label and one wording, greyed where `disabled` excludes a choice. */
function numberRow(label: string, wording: (n: number) => string) {
  return function NumberRow(props: {
    choices: readonly number[];
    value: number;
    onSelect: (value: number) => void;
    disabled?: (value: number) => boolean;
  }) {
    return (
      <NumberChoices
        label={label}
        choices={props.choices.map((n) => ({ value: n, label: wording(n), disabled: props.disabled?.(n) }))}
        value={props.value}
        onSelect={props.onSelect}
        columns={props.choices.length}
      />
    );
  };
}

/** "每页行数": one button per choice ("4 行"). */
export const RowsPerPage = numberRow('每页行数', (n) => `${n} 行`);

/** "数量上限": the largest count a row may ask for ("1~9"). */
export const MaxCountChoices = numberRow('数量上限', (n) => `1~${n}`);

/**
 * The frame of a counting panel: its topic row (the counting topics unless the panel brings its
 * own), the panel's own rows, the page count held within the limit, and the decoration switch.
 */
export function DrillPanel(props: {
  params: GeneratorParams;
  onChange: (next: GeneratorParams) => void;
  current: { topic: string; count: number; decorate: boolean };
  limit: number;
  perPage: number;
  unit: string;
  lowerToLimit?: boolean;
  topicRow?: ReactNode;
  children?: ReactNode;
}) {
  const { params, onChange, current } = props;
  const set = paramSetter(params, onChange);
  return (
    <PanelStack>
      {props.topicRow ?? <CountTopicGrid value={current.topic} onSelect={(topic) => set({ topic })} />}
      {props.children}
      <DrillPageCount
        params={params}
        count={current.count}
        limit={props.limit}
        onChange={onChange}
        perPage={props.perPage}
        unit={props.unit}
        lowerToLimit={props.lowerToLimit}
      />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}

/** A section of equal buttons over numbers ("每页行数": 4 行, 5 行, 6 行). */
export function NumberChoices(props: {
  label: ReactNode;
  choices: readonly NumberChoice[];
  value: number;
  onSelect: (value: number) => void;
  columns?: number;
}) {
  const options: OptionItem<string>[] = props.choices.map((choice) => ({
    value: String(choice.value),
    label: choice.label,
    sub: choice.sub,
    disabled: choice.disabled,
  }));
  return (
    <PanelSection label={props.label}>
      <OptionGroup options={options} value={String(props.value)} onSelect={(value) => props.onSelect(Number(value))} columns={props.columns} />
    </PanelSection>
  );
}

/**
 * "页数" with the panel's limit. Where the sheet draws as many pages as `count` says, a count above
 * the limit (a saved record of a larger topic, a topic switched to a smaller one) is lowered to the
 * limit as soon as the panel shows it, so the slider, the label, the drawer's page count and the
 * document agree. Sheets whose page count is itself capped by the limit pass `lowerToLimit` false.
 */
export function DrillPageCount(props: {
  params: GeneratorParams;
  count: number;
  limit: number;
  onChange: (next: GeneratorParams) => void;
  perPage?: number;
  unit?: string;
  lowerToLimit?: boolean;
}) {
  // The slider shows the lower of `count` and the limit; `count` changes only when the parent
  // moves it. A panel whose own rule lowers `count` to the limit asks for that with `lowerToLimit`.
  const { params, count, limit, onChange, lowerToLimit = false } = props;
  const shown = Math.max(1, Math.min(count, limit));
  useEffect(() => {
    if (lowerToLimit && count > limit) onChange(withParams(params, { count: Math.max(1, limit) }));
  }, [lowerToLimit, count, limit, params, onChange]);
  return (
    <PageCountSlider
      count={shown}
      limit={Math.max(1, limit)}
      perPage={props.perPage}
      unit={props.unit}
      onChange={(next) => onChange(withParams(params, { count: next }))}
    />
  );
}
