import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PageCountSlider, PanelSection, PanelStack, paramSetter, TopicGrid } from '../../../kit/panel/controls';
import { readPatternParams } from './patternParams';
import { patternLabels, patternPageCap, type PatternType } from './patternRows';
import { patternTopics } from './patternTopics';

export function PatternPanel({ params, onChange }: ParamsPanelProps) {
  const current = readPatternParams(params);
  const set = paramSetter(params, onChange);
  const cap = Math.ceil(patternPageCap(current.topic) / current.rows);
  return (
    <PanelStack>
      <TopicGrid topics={patternTopics} value={current.topic} onSelect={(topic) => set({ topic })} />
      <PanelSection label="规律">
        <OptionGroup
          options={(Object.keys(patternLabels) as PatternType[]).map((type) => ({ value: type, label: patternLabels[type].label }))}
          value={current.patternType}
          onSelect={(patternType) => set({ patternType })}
        />
      </PanelSection>
      <PanelSection label="每页行数">
        <OptionGroup options={[4, 5, 6].map((n) => ({ value: String(n), label: `${n} 行` }))} value={String(current.rows)} onSelect={(rows) => set({ rows: Number(rows) })} />
      </PanelSection>
      <PanelSection label="周期数">
        <OptionGroup options={[4, 5, 6].map((n) => ({ value: String(n), label: `${n} 组` }))} value={String(current.cycles)} onSelect={(cycles) => set({ cycles: Number(cycles) })} />
      </PanelSection>
      <PageCountSlider count={Math.min(current.count, cap)} limit={cap} onChange={(count) => set({ count })} perPage={current.rows} unit="行" />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
