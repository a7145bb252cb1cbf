import type { ParamsPanelProps } from '../../../kit/generator';
import { PageCountLabel } from '../../../kit/panel/PageCountLabel';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, SliderSection, withParams, type OptionItem } from '../../../kit/panel/controls';
import type { ParamValue } from '../../../kit/generator';
import { clampedColoringCount, coloringFamilies, fallbackDifficulty, familiesForStyle, maxColoringCount, picturesPerPage } from './coloringArt';
import { readColoringSettings } from './coloringParams';
import { coloringDifficultyInfo, coloringPictureRows, coloringPictureTopics, coloringStyles, DIFFICULTIES, type Difficulty } from './coloringTables';

const VECTOR_NOTES: Record<Difficulty, string> = { easy: '大色块', medium: '适中', hard: '精细' };
const mandalaCount = coloringFamilies.find((family) => family.code === 'mandala')!.variantCount;

export function ColoringPanel({ params, onChange }: ParamsPanelProps) {
  const current = readColoringSettings(params);
  const pictureStyle = current.style === 'picture';
  // Every change keeps the count within what the new choice offers.
  const set = (changes: Record<string, ParamValue>) => {
    const next = withParams(params, changes);
    onChange({ ...next, count: clampedColoringCount(readColoringSettings(next)) });
  };
  const singleFamily = !pictureStyle && current.style !== 'mandala' && !coloringStyles.some((style) => style.code === current.style);
  const highlighted = pictureStyle ? '' : singleFamily ? 'random' : current.style;

  const styleOptions: OptionItem<string>[] = [
    ...coloringStyles.map((style) => ({
      value: style.code,
      label: style.label,
      sub: `${familiesForStyle(style.code).reduce((sum, family) => sum + family.variantCount, 0)} 图`,
    })),
    { value: 'mandala', label: '几何曼陀罗', sub: `${mandalaCount} 图` },
  ];
  const topicOptions: OptionItem<string>[] = coloringPictureTopics.map((topic) => ({
    value: topic.code,
    label: topic.label,
    sub: `${coloringPictureRows.filter((row) => row.topic === topic.code).length} 图`,
  }));
  const topicHas = (d: Difficulty) => coloringPictureRows.some((row) => row.topic === current.pictureTopic && row.difficulty === d);
  const k = picturesPerPage(current);
  const value = clampedColoringCount(current);
  const max = maxColoringCount(current);

  return (
    <PanelStack>
      <PanelSection label="图样家族">
        <OptionGroup options={styleOptions} value={highlighted} onSelect={(style) => set({ style, pictureTopic: 'all' })} columns={2} />
      </PanelSection>

      <PanelSection label="主题涂色">
        <OptionGroup
          options={topicOptions}
          value={pictureStyle ? current.pictureTopic : ''}
          onSelect={(pictureTopic) => set({ style: 'picture', pictureTopic, difficulty: fallbackDifficulty(pictureTopic, current.difficulty) })}
          columns={2}
        />
      </PanelSection>

      <PanelSection label="复杂度">
        <div className="grid grid-cols-3 gap-2">
          {DIFFICULTIES.map((d) => {
            const disabled = pictureStyle && current.pictureTopic !== 'all' && !topicHas(d);
            const selected = current.difficulty === d;
            return (
              <button
                key={d}
                type="button"
                aria-pressed={selected}
                disabled={disabled}
                onClick={() => set({ difficulty: d })}
                className={
                  'rounded-lg border px-2 py-2 text-sm transition-colors disabled:cursor-not-allowed disabled:opacity-40 ' +
                  (selected ? 'border-primary bg-blue-50 font-semibold text-primary' : 'border-line bg-white text-ink hover:bg-line2')
                }
              >
                <div>{coloringDifficultyInfo[d].label}</div>
                <div className="mt-0.5 text-[11px] font-normal text-muted-foreground">{pictureStyle ? coloringDifficultyInfo[d].age : VECTOR_NOTES[d]}</div>
              </button>
            );
          })}
        </div>
        {pictureStyle && <div className="mt-2 text-xs text-muted-foreground">{coloringDifficultyInfo[current.difficulty].tip}</div>}
        {!pictureStyle && current.style !== 'mandala' && (
          <div className="mt-2 text-xs text-muted-foreground">复杂度主要影响曼陀罗细节，其他图样只做轻微变化</div>
        )}
      </PanelSection>

      {pictureStyle && (
        <PanelSection label="每页图数">
          <OptionGroup
            options={[1, 2].map((n) => ({ value: String(n), label: `${n} 图/页` }))}
            value={String(k)}
            onSelect={(n) => set({ picturePerPage: Number(n) })}
            columns={2}
          />
          <div className="mt-2 text-xs text-muted-foreground">
            {k === 1 ? '每页一张大涂色画，A4 满版' : '每页两张涂色画上下排列，省纸适合简单图样'}
          </div>
        </PanelSection>
      )}

      <SliderSection label="图样数" value={value} valueText={`${value} 图`} max={max} onChange={(count) => set({ count })} spread>
        <PageCountLabel pages={Math.ceil(value / k)} perPage={k} unit="图" />
      </SliderSection>

      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
