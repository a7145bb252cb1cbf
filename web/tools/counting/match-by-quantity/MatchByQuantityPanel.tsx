import type { ParamsPanelProps } from '../../../kit/generator';
import { paramSetter } from '../../../kit/panel/controls';
import { DrillPanel, MaxCountChoices, RowsPerPage } from '../shared/DrillPanelParts';
import { matchByQuantityPageLimit } from './matchByQuantityPage';
import { matchByQuantityParams } from './matchByQuantityParams';

export function MatchByQuantityPanel({ params, onChange }: ParamsPanelProps) {
  const current = matchByQuantityParams.read(params);
  const set = paramSetter(params, onChange);
  // One count per row: more rows than counts, or fewer counts than rows, cannot be chosen.
  return (
    <DrillPanel params={params} onChange={onChange} current={current} limit={matchByQuantityPageLimit(current)} perPage={current.rows} unit="行">
      <RowsPerPage choices={[4, 5, 6]} value={current.rows} onSelect={(rows) => set({ rows })} disabled={(rows) => rows > current.maxCount} />
      <MaxCountChoices
        choices={[5, 7, 9]}
        value={current.maxCount}
        onSelect={(maxCount) => set({ maxCount })}
        disabled={(maxCount) => maxCount < current.rows}
      />
    </DrillPanel>
  );
}
