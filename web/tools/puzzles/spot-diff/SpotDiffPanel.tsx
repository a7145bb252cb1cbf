import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, paramSetter } from '../../../kit/panel/controls';
import { PagesSlider } from '../common/PanelParts';
import { readSpotDiffParams, SPOT_DIFF_LEVELS, SPOT_DIFF_PAGES_MAX, spotDiffLevels } from './spotDiffParams';
import { spotDiffScenes } from './spotDiffScenes';

const levelOptions = SPOT_DIFF_LEVELS.map((key) => ({ value: key, label: spotDiffLevels[key].label, sub: `${spotDiffLevels[key].diffs} 处` }));

export function SpotDiffPanel({ params, onChange }: ParamsPanelProps) {
  const current = readSpotDiffParams(params);
  const set = paramSetter(params, onChange);
  return (
    <PanelStack>
      <PanelSection label="难度">
        <OptionGroup options={levelOptions} value={current.difficulty} onSelect={(difficulty) => set({ difficulty })} columns={5} />
      </PanelSection>
      <PagesSlider value={current.count} max={SPOT_DIFF_PAGES_MAX} onChange={(count) => set({ count })}>
        <div className="mt-1 text-[11px] text-muted-foreground">
          每页一个独立场景（{spotDiffScenes.length} 种主题随机抽），父母可点底部「答案版」按钮看红圈标注
        </div>
      </PagesSlider>
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
