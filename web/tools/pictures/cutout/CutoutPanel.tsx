import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PageCountSlider, PanelSection, PanelStack, paramSetter, SwitchRow, TopicGrid } from '../../../kit/panel/controls';
import { cutoutDashStyles, cutoutPageCap, type DashStyle } from './cutoutModel';
import { readCutoutParams } from './cutoutParams';
import { cutoutTopics } from './cutoutTopics';

export function CutoutPanel({ params, onChange }: ParamsPanelProps) {
  const current = readCutoutParams(params);
  const set = paramSetter(params, onChange);
  const cap = cutoutPageCap(current);
  return (
    <PanelStack>
      <TopicGrid topics={cutoutTopics} value={current.topic} onSelect={(topic) => set({ topic })} />
      <PanelSection label="每页贴纸数">
        <OptionGroup options={[2, 4, 6].map((n) => ({ value: String(n), label: `${n} 张` }))} value={String(current.perPage)} onSelect={(perPage) => set({ perPage: Number(perPage) })} />
      </PanelSection>
      <PageCountSlider count={Math.min(current.count, cap)} limit={cap} onChange={(count) => set({ count })} perPage={current.perPage} unit="贴纸" />
      <PanelSection label="虚线样式">
        <OptionGroup
          options={(Object.keys(cutoutDashStyles) as DashStyle[]).map((style) => ({ value: style, label: cutoutDashStyles[style].label }))}
          value={current.dashStyle}
          onSelect={(dashStyle) => set({ dashStyle })}
          columns={2}
        />
      </PanelSection>
      <SwitchRow title="撒小剪刀装饰" hint="在每张贴纸周围放 1-2 个小剪刀图标" checked={current.showScissors} onChange={(showScissors) => set({ showScissors })} />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
