import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, paramSetter } from '../../../kit/panel/controls';
import { HintedLabel, PagesSlider } from '../common/PanelParts';
import { MAZE_PAGES_MAX, readMazeParams } from './mazeParams';
import {
  FIXED_DFS_HINT,
  MAZE_DIFFICULTY_KEYS,
  mazeAlgorithmOptions,
  mazeDifficulties,
  mazeLayoutOptions,
  mazeShapes,
  mazeTopologyOptions,
} from './mazeTables';

const difficultyOptions = MAZE_DIFFICULTY_KEYS.map((key) => {
  const row = mazeDifficulties[key];
  return { value: key, label: row.label, sub: `${row.size}×${row.size}` };
});

const shapeOptions = [{ value: 'random', label: '随机混合' }, ...mazeShapes.map((shape) => ({ value: shape.key as string, label: shape.name }))];

const hintOf = (options: ReadonlyArray<{ value: string; hint: string }>, value: string) => options.find((o) => o.value === value)?.hint ?? '';

export function MazePanel({ params, onChange }: ParamsPanelProps) {
  const current = readMazeParams(params);
  const set = paramSetter(params, onChange);
  const fixedDfs = current.topology === 'hex' || current.topology === 'polar';
  return (
    <PanelStack>
      <PanelSection label="难度">
        <OptionGroup options={difficultyOptions} value={current.difficulty} onSelect={(difficulty) => set({ difficulty })} />
      </PanelSection>
      <PanelSection label="形状">
        <OptionGroup options={shapeOptions} value={current.shape} onSelect={(shape) => set({ shape })} columns={3} />
      </PanelSection>
      <PanelSection label={<HintedLabel label="每页布局" hint={hintOf(mazeLayoutOptions, current.layout)} />}>
        <OptionGroup options={mazeLayoutOptions} value={current.layout} onSelect={(layout) => set({ layout })} columns={4} />
      </PanelSection>
      <PanelSection label={<HintedLabel label="网格形态" hint={hintOf(mazeTopologyOptions, current.topology)} />}>
        <OptionGroup options={mazeTopologyOptions} value={current.topology} onSelect={(topology) => set({ topology })} columns={4} />
      </PanelSection>
      <PanelSection
        label={<HintedLabel label="墙的走法" hint={fixedDfs ? FIXED_DFS_HINT : hintOf(mazeAlgorithmOptions, current.algorithm)} />}
      >
        <OptionGroup options={mazeAlgorithmOptions} value={current.algorithm} onSelect={(algorithm) => set({ algorithm })} columns={5} />
      </PanelSection>
      <PagesSlider value={current.count} max={MAZE_PAGES_MAX} onChange={(count) => set({ count })} />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
