import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, PanelStack, withParams } from '../../../kit/panel/controls';
import { CountTopicGrid, DrillPageCount, NumberChoices } from '../shared/DrillPanelParts';
import { matchByQuantityPageLimit } from './matchByQuantityPage';
import { matchByQuantityParams } from './matchByQuantityParams';

export function MatchByQuantityPanel({ params, onChange }: ParamsPanelProps) {
  const current = matchByQuantityParams.read(params);
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));
  // One count per row: more rows than counts, or fewer counts than rows, cannot be chosen.
  return (
    <PanelStack>
      <CountTopicGrid value={current.topic} onSelect={(topic) => set({ topic })} />
      <NumberChoices
        label="每页行数"
        choices={[4, 5, 6].map((n) => ({ value: n, label: `${n} 行`, disabled: n > current.maxCount }))}
        value={current.rows}
        onSelect={(rows) => set({ rows })}
      />
      <NumberChoices
        label="数量上限"
        choices={[5, 7, 9].map((n) => ({ value: n, label: `1~${n}`, disabled: n < current.rows }))}
        value={current.maxCount}
        onSelect={(maxCount) => set({ maxCount })}
      />
      <DrillPageCount
        params={params}
        count={current.count}
        limit={matchByQuantityPageLimit(current)}
        onChange={onChange}
        perPage={current.rows}
        unit="行"
      />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
