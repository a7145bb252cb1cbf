import type { ParamsPanelProps } from '../../../kit/generator';
import { OptionGroup, PanelSection, paramSetter } from '../../../kit/panel/controls';
import { DrillPanel, MaxCountChoices, RowsPerPage } from '../shared/DrillPanelParts';
import { comparePageLimit } from './compareQuantityPage';
import { compareQuantityParams } from './compareQuantityParams';

const modeOptions = [
  { value: 'more', label: '圈出多的' },
  { value: 'less', label: '圈出少的' },
] as const;

export function CompareQuantityPanel({ params, onChange }: ParamsPanelProps) {
  const current = compareQuantityParams.read(params);
  const set = paramSetter(params, onChange);
  return (
    <DrillPanel params={params} onChange={onChange} current={current} limit={comparePageLimit(current)} perPage={current.rows} unit="题">
      <PanelSection label="玩法">
        <OptionGroup options={modeOptions} value={current.mode} onSelect={(mode) => set({ mode })} columns={2} />
      </PanelSection>
      <RowsPerPage choices={[4, 5, 6]} value={current.rows} onSelect={(rows) => set({ rows })} />
      <MaxCountChoices choices={[5, 7, 9]} value={current.maxCount} onSelect={(maxCount) => set({ maxCount })} />
    </DrillPanel>
  );
}
