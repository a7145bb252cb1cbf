import type { ParamsPanelProps } from '../../../kit/generator';
import { CardPageCountSlider, DecorationSwitch, FilterChoices, OptionGroup, PanelSection, PanelStack, paramSetter } from '../../../kit/panel/controls';
import { groupEntries } from './measureCards';
import { measurePageCount, readMeasureParams } from './measureParams';
import { MEASURE_LAYOUTS, measureGridLabels, measureLayoutLabels, measureWordGroups } from './measureTables';

export function MeasureWordsPanel({ params, onChange }: ParamsPanelProps) {
  const current = readMeasureParams(params);
  const set = paramSetter(params, onChange);
  const n = Math.max(1, groupEntries(current.group).length);
  const maxPages = Math.max(1, Math.ceil(n / current.perPage));
  const pages = measurePageCount(current);
  const chooseGroup = (group: string) => set({ group, count: Math.min(current.count, groupEntries(group).length) });

  return (
    <PanelStack>
      <FilterChoices
        label="量词族"
        allValue="all"
        allLabel="🎲 全部 35 族混合"
        options={measureWordGroups.map((value) => ({ value, label: value }))}
        value={current.group}
        onSelect={chooseGroup}
        columns={7}
      />

      <PanelSection label="排版">
        <OptionGroup
          options={MEASURE_LAYOUTS.map((value) => ({ value: String(value), label: measureLayoutLabels[value], sub: measureGridLabels[value] }))}
          value={String(current.perPage)}
          onSelect={(value) => set({ perPage: Number(value) })}
        />
      </PanelSection>

      <CardPageCountSlider
        pages={pages}
        maxPages={maxPages}
        perPage={current.perPage}
        cards={n}
        total={current.count}
        onChange={(count) => set({ count })}
        note={current.group === 'all' ? `35 个量词族共 ${n} 词，最多生成 ${n} 卡不重复` : `量词族「${current.group}」共 ${n} 词`}
      />

      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
