import { countTopicButtons } from '../../../catalogue/countPools';
import type { ParamsPanelProps } from '../../../kit/generator';
import { PageCountLabel } from '../../../kit/panel/PageCountLabel';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, paramSetter, TopicGrid } from '../../../kit/panel/controls';
import { PagesSlider } from '../common/PanelParts';
import { GRID_MERGE_ROWS, gridMergeColors, gridMergePageLimit, readGridMergeParams } from './gridMergeParams';

const colorOptions = gridMergeColors.map((c) => ({ value: c.key as string, label: c.label }));
const rowOptions = GRID_MERGE_ROWS.map((n) => ({ value: String(n), label: `${n} 行` }));

export function GridMergePanel({ params, onChange }: ParamsPanelProps) {
  const current = readGridMergeParams(params);
  const set = paramSetter(params, onChange);
  const limit = gridMergePageLimit(current.rows);
  return (
    <PanelStack>
      <TopicGrid topics={countTopicButtons()} value={current.topic} onSelect={(topic) => set({ topic })} />
      <PanelSection label="填色">
        <OptionGroup options={colorOptions} value={current.color} onSelect={(color) => set({ color })} columns={5} />
      </PanelSection>
      <PanelSection label="每页行数">
        <OptionGroup options={rowOptions} value={String(current.rows)} onSelect={(rows) => set({ rows: Number(rows) })} />
      </PanelSection>
      <PagesSlider label={`页数 / 最多${limit}页`} value={current.count} max={limit} onChange={(count) => set({ count })}>
        <PageCountLabel pages={current.count} perPage={current.rows} unit="题" />
      </PagesSlider>
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
