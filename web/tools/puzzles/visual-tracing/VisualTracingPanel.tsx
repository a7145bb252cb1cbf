import { countTopicButtons } from '../../../catalogue/countPools';
import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PageCountSlider, PanelSection, PanelStack, paramSetter, TopicGrid } from '../../../kit/panel/controls';
import { readVisualTracingParams, TRACING_PAIRS, visualTracingPageLimit, visualTracingShownPages } from './visualTracingParams';

const layoutOptions = [
  { value: 'linear', label: '上下排' },
  { value: 'circular', label: '圆周排' },
] as const;
const pairOptions = TRACING_PAIRS.map((n) => ({ value: String(n), label: `${n} 对` }));

export function VisualTracingPanel({ params, onChange }: ParamsPanelProps) {
  const current = readVisualTracingParams(params);
  const set = paramSetter(params, onChange);
  return (
    <PanelStack>
      <TopicGrid topics={countTopicButtons()} value={current.topic} onSelect={(topic) => set({ topic })} />
      <PanelSection label="布局">
        <OptionGroup options={layoutOptions} value={current.layout} onSelect={(layout) => set({ layout })} columns={2} />
      </PanelSection>
      <PanelSection label="每页对数">
        <OptionGroup options={pairOptions} value={String(current.itemCount)} onSelect={(n) => set({ itemCount: Number(n) })} />
      </PanelSection>
      <PageCountSlider
        count={visualTracingShownPages(current)}
        limit={visualTracingPageLimit(current)}
        onChange={(count) => set({ count })}
        perPage={current.itemCount}
        unit="对"
      />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
