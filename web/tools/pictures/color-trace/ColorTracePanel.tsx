import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PageCountSlider, PanelSection, PanelStack, paramSetter, SwitchRow, TopicPageNote } from '../../../kit/panel/controls';
import { colorTraceMaxPages, colorTracePool } from './colorTracePages';
import { readColorTraceParams } from './colorTraceParams';
import { colorTraceTopics } from './colorTraceTables';

export function ColorTracePanel({ params, onChange }: ParamsPanelProps) {
  const current = readColorTraceParams(params);
  const set = paramSetter(params, onChange);
  const limit = colorTraceMaxPages(current.topic);
  const value = Math.min(current.count, limit);
  const topic = colorTraceTopics.find((row) => row.key === current.topic);
  return (
    <PanelStack>
      <PanelSection label="主题分类">
        <OptionGroup
          options={[{ value: 'random', label: '随机混合' }, ...colorTraceTopics.map((row) => ({ value: row.key, label: row.label }))]}
          value={current.topic}
          onSelect={(key) => set({ topic: key, count: Math.min(current.count, colorTraceMaxPages(key)) })}
        />
      </PanelSection>
      <PageCountSlider
        count={value}
        limit={limit}
        onChange={(count) => set({ count })}
        summary={false}
        note={topic && <TopicPageNote label={topic.label} poolSize={colorTracePool(topic.key).length} limit={limit} />}
      />
      <SwitchRow title="显示彩色范例" hint="关掉则只输出黑白线稿，让孩子自由发挥" checked={current.showReference} onChange={(showReference) => set({ showReference })} />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
