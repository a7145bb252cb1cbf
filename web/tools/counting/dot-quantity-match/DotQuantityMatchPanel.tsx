import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, PanelStack, withParams } from '../../../kit/panel/controls';
import { CountTopicGrid, DrillPageCount, NumberChoices } from '../shared/DrillPanelParts';
import { dotQuantityMatchPageLimit } from './dotQuantityMatchPage';
import { dotQuantityMatchParams } from './dotQuantityMatchParams';

export function DotQuantityMatchPanel({ params, onChange }: ParamsPanelProps) {
  const current = dotQuantityMatchParams.read(params);
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));
  return (
    <PanelStack>
      <CountTopicGrid value={current.topic} onSelect={(topic) => set({ topic })} />
      <NumberChoices
        label="每页行数"
        choices={[4, 5, 6].map((n) => ({ value: n, label: `${n} 行` }))}
        value={current.rows}
        onSelect={(rows) => set({ rows })}
      />
      <NumberChoices
        label="数量上限"
        choices={[6, 9].map((n) => ({ value: n, label: `1~${n}` }))}
        value={current.maxCount}
        onSelect={(maxCount) => set({ maxCount })}
        columns={2}
      />
      <DrillPageCount
        params={params}
        count={current.count}
        limit={dotQuantityMatchPageLimit(current)}
        onChange={onChange}
        perPage={current.rows}
        unit="行"
      />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
