import type { ParamsPanelProps } from '../../../kit/generator';
import { paramSetter } from '../../../kit/panel/controls';
import { DrillPanel, NumberChoices, RowsPerPage } from '../shared/DrillPanelParts';
import { spotExtraPageLimit } from './spotExtraPage';
import { spotExtraParams } from './spotExtraParams';

export function SpotExtraPanel({ params, onChange }: ParamsPanelProps) {
  const current = spotExtraParams.read(params);
  const set = paramSetter(params, onChange);
  return (
    <DrillPanel params={params} onChange={onChange} current={current} limit={spotExtraPageLimit(current)} perPage={current.rows} unit="题">
      <NumberChoices
        label="每组数量"
        choices={[4, 5, 6].map((n) => ({ value: n, label: `左 ${n} / 右 ${n + 1}` }))}
        value={current.setSize}
        onSelect={(setSize) => set({ setSize })}
      />
      <RowsPerPage choices={[3, 4]} value={current.rows} onSelect={(rows) => set({ rows })} />
    </DrillPanel>
  );
}
