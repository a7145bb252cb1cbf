import { countTopicButtons } from '../../../catalogue/countPools';
import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PageCountSlider, PanelSection, PanelStack, paramSetter, TopicGrid } from '../../../kit/panel/controls';
import { bondsPageLimit, bondsShownPages, readBondsParams } from './bondsParams';

export function NumberBondsPanel({ params, onChange }: ParamsPanelProps) {
  const current = readBondsParams(params);
  const set = paramSetter(params, onChange);
  const limit = bondsPageLimit(current);
  const pages = bondsShownPages(current);
  const rangeNote =
    current.mode === 'pictorial' ? '图片版只支持 10 以内（图太多挤不下）' : current.range === 20 ? '重点训练凑十法 / 破十法（11-20）' : '10 以内的分解组合';

  return (
    <PanelStack>
      <TopicGrid topics={countTopicButtons()} value={current.topic} onSelect={(topic) => set({ topic })} />

      <PanelSection label="题型">
        <OptionGroup
          options={[
            { value: 'pictorial', label: '图片版（数图分组）' },
            { value: 'numeric', label: '纯数字（凑十法）' },
          ]}
          value={current.mode}
          onSelect={(mode) => set(mode === 'pictorial' ? { mode, range: 10 } : { mode })}
          columns={2}
        />
      </PanelSection>

      <PanelSection label="数值范围">
        <OptionGroup
          options={[
            { value: '10', label: '10 以内' },
            { value: '20', label: '11–20' },
          ]}
          value={String(current.range)}
          onSelect={(value) => set(value === '20' ? { range: 20, mode: 'numeric' } : { range: 10 })}
          columns={2}
        />
        <div className="mt-1 text-xs text-muted-foreground">{rangeNote}</div>
      </PanelSection>

      <PanelSection label="每页题数">
        <OptionGroup
          options={[
            { value: '4', label: '4 题' },
            { value: '6', label: '6 题' },
          ]}
          value={String(current.itemsPerPage)}
          onSelect={(value) => set({ itemsPerPage: Number(value) })}
          columns={2}
        />
      </PanelSection>

      <PageCountSlider count={pages} limit={limit} onChange={(count) => set({ count })} perPage={current.itemsPerPage} unit="题" />

      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
