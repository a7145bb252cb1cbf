import type { ParamsPanelProps } from '../../../kit/generator';
import { paramSetter } from '../../../kit/panel/controls';
import { DrillPanel, MaxCountChoices, RowsPerPage } from '../shared/DrillPanelParts';
import { dotQuantityMatchPageLimit } from './dotQuantityMatchPage';
import { dotQuantityMatchParams } from './dotQuantityMatchParams';

export function DotQuantityMatchPanel({ params, onChange }: ParamsPanelProps) {
  const current = dotQuantityMatchParams.read(params);
  const set = paramSetter(params, onChange);
  return (
    <DrillPanel params={params} onChange={onChange} current={current} limit={dotQuantityMatchPageLimit(current)} perPage={current.rows} unit="行">
      <RowsPerPage choices={[4, 5, 6]} value={current.rows} onSelect={(rows) => set({ rows })} />
      <MaxCountChoices choices={[6, 9]} value={current.maxCount} onSelect={(maxCount) => set({ maxCount })} />
    </DrillPanel>
  );
}
