import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, withParams } from '../../../kit/panel/controls';
import { CountTopicGrid, DrillPageCount, NumberChoices } from '../shared/DrillPanelParts';
import { comparePageLimit } from './compareQuantityPage';
import { compareQuantityParams } from './compareQuantityParams';

const modeOptions = [
  { value: 'more', label: '圈出多的' },
  { value: 'less', label: '圈出少的' },
] as const;

export function CompareQuantityPanel({ params, onChange }: ParamsPanelProps) {
  const current = compareQuantityParams.read(params);
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));
  return (
    <PanelStack>
      <CountTopicGrid value={current.topic} onSelect={(topic) => set({ topic })} />
      <PanelSection label="玩法">
        <OptionGroup options={modeOptions} value={current.mode} onSelect={(mode) => set({ mode })} columns={2} />
      </PanelSection>
      <NumberChoices
        label="每页行数"
        choices={[4, 5, 6].map((n) => ({ value: n, label: `${n} 行` }))}
        value={current.rows}
        onSelect={(rows) => set({ rows })}
      />
      <NumberChoices
        label="数量上限"
        choices={[5, 7, 9].map((n) => ({ value: n, label: `1~${n}` }))}
        value={current.maxCount}
        onSelect={(maxCount) => set({ maxCount })}
      />
      <DrillPageCount params={params} count={current.count} limit={comparePageLimit(current)} onChange={onChange} perPage={current.rows} unit="题" />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
