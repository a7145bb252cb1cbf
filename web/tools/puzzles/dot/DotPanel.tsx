import type { ParamsPanelProps } from '../../../kit/generator';
import { OptionGroup, PanelSection, PanelStack, paramSetter } from '../../../kit/panel/controls';
import { PagesSlider } from '../common/PanelParts';
import { DOT_PAGES_MAX, readDotParams } from './dotParams';
import { DOT_LEVELS, dotLevelLabels, dotThemes } from './dotTables';

const levelOptions = DOT_LEVELS.map((level) => ({ value: level, label: dotLevelLabels[level].label, sub: dotLevelLabels[level].hint }));

export function DotPanel({ params, onChange }: ParamsPanelProps) {
  const current = readDotParams(params);
  const set = paramSetter(params, onChange);
  const ofLevel = dotThemes.filter((theme) => theme.level === current.difficulty);
  const themeOptions = [
    { value: 'random', label: '随机混合' },
    ...ofLevel.map((theme) => ({ value: theme.key, label: theme.title, sub: `${theme.points} 点` })),
  ];
  return (
    <PanelStack>
      <PanelSection label="难度">
        {/* Another difficulty offers other themes: the choice goes back to a random mix. */}
        <OptionGroup options={levelOptions} value={current.difficulty} onSelect={(difficulty) => set({ difficulty, themeKey: 'random' })} />
      </PanelSection>
      <PanelSection label={`主题 （当前难度共 ${ofLevel.length} 个）`}>
        <OptionGroup options={themeOptions} value={current.themeKey} onSelect={(themeKey) => set({ themeKey })} columns={3} />
      </PanelSection>
      <PagesSlider value={current.count} max={DOT_PAGES_MAX} onChange={(count) => set({ count })} />
    </PanelStack>
  );
}
