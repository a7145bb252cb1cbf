import { countTopicButtons } from '../../../catalogue/countPools';
import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PageCountSlider, PanelSection, PanelStack, paramSetter, TopicGrid } from '../../../kit/panel/controls';
import { gridPageCount, gridPageLimit, ICON_COUNTS, NUMBER_STARTS, numberRangeLabels, readGridParams } from './gridParams';

export function NumberGridPanel({ params, onChange }: ParamsPanelProps) {
  const current = readGridParams(params);
  const set = paramSetter(params, onChange);
  const limit = gridPageLimit(current);
  const pages = gridPageCount(current);

  return (
    <PanelStack>
      <TopicGrid topics={countTopicButtons()} value={current.topic} onSelect={(topic) => set({ topic })} />

      <PanelSection label="数字范围">
        <OptionGroup
          options={NUMBER_STARTS.map((start) => ({ value: String(start), label: numberRangeLabels[start] }))}
          value={String(current.numberStart)}
          onSelect={(value) => set({ numberStart: Number(value) })}
          columns={2}
        />
      </PanelSection>

      <PanelSection label="图标数量">
        <OptionGroup
          options={ICON_COUNTS.map((n) => ({ value: String(n), label: `${n} 个` }))}
          value={String(current.iconCount)}
          onSelect={(value) => set({ iconCount: Number(value) })}
        />
      </PanelSection>

      <PageCountSlider count={pages} limit={limit} onChange={(count) => set({ count })} perPage={1} unit="网格" />

      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
