import { countTopicKeys, countTopics } from '../../../catalogue/countPools';
import type { ParamsPanelProps } from '../../../kit/generator';
import { OptionGroup, PanelSection, paramSetter } from '../../../kit/panel/controls';
import { DrillPanel, NumberChoices, RowsPerPage } from '../shared/DrillPanelParts';
import { oddOneOutPageLimit } from './oddOneOutPage';
import { oddOneOutParams } from './oddOneOutParams';

/** The topic buttons name the kind the row shares: the page title without its "数一数 · ". */
const kindButtons = [
  { value: 'random', label: '随机混合' },
  ...countTopicKeys.map((key) => ({ value: key, label: countTopics[key].title.replace(/^数一数 · /, '') })),
];

export function OddOneOutPanel({ params, onChange }: ParamsPanelProps) {
  const current = oddOneOutParams.read(params);
  const set = paramSetter(params, onChange);
  const topicRow = (
    <PanelSection label="主题（同类）">
      <OptionGroup options={kindButtons} value={current.topic} onSelect={(topic) => set({ topic })} columns={3} />
    </PanelSection>
  );
  return (
    <DrillPanel
      params={params}
      onChange={onChange}
      current={current}
      limit={oddOneOutPageLimit(current)}
      perPage={current.rows}
      unit="题"
      lowerToLimit
      topicRow={topicRow}
    >
      <NumberChoices
        label="每行图案数"
        choices={[5, 6].map((n) => ({ value: n, label: `${n} 个` }))}
        value={current.groupSize}
        onSelect={(groupSize) => set({ groupSize })}
        columns={2}
      />
      <RowsPerPage choices={[4, 5, 6]} value={current.rows} onSelect={(rows) => set({ rows })} />
    </DrillPanel>
  );
}
