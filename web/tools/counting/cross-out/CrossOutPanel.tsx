import type { ParamsPanelProps } from '../../../kit/generator';
import { OptionGroup, PanelSection, paramSetter } from '../../../kit/panel/controls';
import { DrillPanel, NumberChoices } from '../shared/DrillPanelParts';
import { crossOutPageLimit } from './crossOutPage';
import { crossOutParams } from './crossOutParams';

const gridOptions = [
  { value: '5x6', label: '5×6 (30 格)' },
  { value: '6x7', label: '6×7 (42 格)' },
  { value: '7x8', label: '7×8 (56 格)' },
];

export function CrossOutPanel({ params, onChange }: ParamsPanelProps) {
  const current = crossOutParams.read(params);
  const set = paramSetter(params, onChange);
  return (
    <DrillPanel params={params} onChange={onChange} current={current} limit={crossOutPageLimit(current)} perPage={1} unit="网格">
      <PanelSection label="网格大小">
        <OptionGroup options={gridOptions} value={current.grid} onSelect={(grid) => set({ grid })} columns={3} />
      </PanelSection>
      <NumberChoices
        label="图案种类"
        choices={[3, 4, 5].map((n) => ({ value: n, label: `${n} 种` }))}
        value={current.kinds}
        onSelect={(kinds) => set({ kinds })}
      />
      <NumberChoices
        label="划消目标"
        choices={[1, 2].map((n) => ({ value: n, label: `划掉 ${n} 种` }))}
        value={current.targetKinds}
        onSelect={(targetKinds) => set({ targetKinds })}
        columns={2}
      />
    </DrillPanel>
  );
}
