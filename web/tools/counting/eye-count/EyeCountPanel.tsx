import type { ParamsPanelProps } from '../../../kit/generator';
import { paramSetter } from '../../../kit/panel/controls';
import { DrillPanel, MaxCountChoices, RowsPerPage } from '../shared/DrillPanelParts';
import { eyeCountPageLimit } from './eyeCountPage';
import { eyeCountParams } from './eyeCountParams';

export function EyeCountPanel({ params, onChange }: ParamsPanelProps) {
  const current = eyeCountParams.read(params);
  const set = paramSetter(params, onChange);
  return (
    <DrillPanel params={params} onChange={onChange} current={current} limit={eyeCountPageLimit(current)} perPage={current.rows} unit="题">
      <RowsPerPage choices={[6, 8, 10]} value={current.rows} onSelect={(rows) => set({ rows })} />
      <MaxCountChoices choices={[5, 7, 9]} value={current.maxCount} onSelect={(maxCount) => set({ maxCount })} />
    </DrillPanel>
  );
}
