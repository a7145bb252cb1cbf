import { countTopicButtons } from '../../../catalogue/countPools';
import type { ParamsPanelProps } from '../../../kit/generator';
import { PageCountLabel } from '../../../kit/panel/PageCountLabel';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, TopicGrid, withParams } from '../../../kit/panel/controls';
import { gridPageCount, gridPageLimit, ICON_COUNTS, NUMBER_STARTS, numberRangeLabels, readGridParams } from './gridParams';

export function NumberGridPanel({ params, onChange }: ParamsPanelProps) {
  const current = readGridParams(params);
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));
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

      <section>
        <div className="mb-2 flex items-baseline gap-2 text-xs">
          <span className="font-medium text-muted">页数</span>
          <span className="font-semibold text-primary">{pages} 页</span>
          <span className="text-muted-foreground">/ 最多 {limit} 页</span>
        </div>
        <input
          type="range"
          aria-label="页数"
          min={1}
          max={limit}
          value={pages}
          onChange={(event) => set({ count: Number(event.target.value) })}
          className="w-full accent-primary"
        />
        <PageCountLabel pages={pages} perPage={1} unit="网格" />
      </section>

      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
