import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, PanelStack, withParams } from '../../../kit/panel/controls';
import { CountTopicGrid, DrillPageCount, NumberChoices } from '../shared/DrillPanelParts';
import { eyeCountPageLimit } from './eyeCountPage';
import { eyeCountParams } from './eyeCountParams';

export function EyeCountPanel({ params, onChange }: ParamsPanelProps) {
  const current = eyeCountParams.read(params);
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));
  return (
    <PanelStack>
      <CountTopicGrid value={current.topic} onSelect={(topic) => set({ topic })} />
      <NumberChoices
        label="每页行数"
        choices={[6, 8, 10].map((n) => ({ value: n, label: `${n} 行` }))}
        value={current.rows}
        onSelect={(rows) => set({ rows })}
      />
      <NumberChoices
        label="数量上限"
        choices={[5, 7, 9].map((n) => ({ value: n, label: `1~${n}` }))}
        value={current.maxCount}
        onSelect={(maxCount) => set({ maxCount })}
      />
      <DrillPageCount
        params={params}
        count={current.count}
        limit={eyeCountPageLimit(current)}
        onChange={onChange}
        perPage={current.rows}
        unit="题"
        lowerToLimit={false}
      />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
