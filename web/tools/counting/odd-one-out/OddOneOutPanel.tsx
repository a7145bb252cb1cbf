import { countTopicKeys, countTopics } from '../../../catalogue/countPools';
import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, withParams } from '../../../kit/panel/controls';
import { DrillPageCount, NumberChoices } from '../shared/DrillPanelParts';
import { oddOneOutPageLimit } from './oddOneOutPage';
import { oddOneOutParams } from './oddOneOutParams';

/** The topic buttons name the kind the row shares: the page title without its "数一数 · ". */
const kindButtons = [
  { value: 'random', label: '随机混合' },
  ...countTopicKeys.map((key) => ({ value: key, label: countTopics[key].title.replace(/^数一数 · /, '') })),
];

export function OddOneOutPanel({ params, onChange }: ParamsPanelProps) {
  const current = oddOneOutParams.read(params);
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));
  return (
    <PanelStack>
      <PanelSection label="主题（同类）">
        <OptionGroup options={kindButtons} value={current.topic} onSelect={(topic) => set({ topic })} columns={3} />
      </PanelSection>
      <NumberChoices
        label="每行图案数"
        choices={[5, 6].map((n) => ({ value: n, label: `${n} 个` }))}
        value={current.groupSize}
        onSelect={(groupSize) => set({ groupSize })}
        columns={2}
      />
      <NumberChoices
        label="每页行数"
        choices={[4, 5, 6].map((n) => ({ value: n, label: `${n} 行` }))}
        value={current.rows}
        onSelect={(rows) => set({ rows })}
      />
      <DrillPageCount
        params={params}
        count={current.count}
        limit={oddOneOutPageLimit(current)}
        onChange={onChange}
        perPage={current.rows}
        unit="题"
        lowerToLimit
      />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
