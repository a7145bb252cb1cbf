import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, PanelStack, withParams } from '../../../kit/panel/controls';
import { CountTopicGrid, DrillPageCount, NumberChoices } from '../shared/DrillPanelParts';
import { spotExtraPageLimit } from './spotExtraPage';
import { spotExtraParams } from './spotExtraParams';

export function SpotExtraPanel({ params, onChange }: ParamsPanelProps) {
  const current = spotExtraParams.read(params);
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));
  return (
    <PanelStack>
      <CountTopicGrid value={current.topic} onSelect={(topic) => set({ topic })} />
      <NumberChoices
        label="每组数量"
        choices={[4, 5, 6].map((n) => ({ value: n, label: `左 ${n} / 右 ${n + 1}` }))}
        value={current.setSize}
        onSelect={(setSize) => set({ setSize })}
      />
      <NumberChoices
        label="每页行数"
        choices={[3, 4].map((n) => ({ value: n, label: `${n} 行` }))}
        value={current.rows}
        onSelect={(rows) => set({ rows })}
        columns={2}
      />
      <DrillPageCount params={params} count={current.count} limit={spotExtraPageLimit(current)} onChange={onChange} perPage={current.rows} unit="题" />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
