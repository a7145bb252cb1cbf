import type { ParamsPanelProps } from '../../../kit/generator';
import { PageCountLabel } from '../../../kit/panel/PageCountLabel';
import {
  ChildNameField,
  DecorationSwitch,
  InlineSlider,
  OptionGroup,
  PageCountSlider,
  PanelSection,
  PanelStack,
  paramSetter,
  PresetList,
} from '../../../kit/panel/controls';
import { vocabCategoryLabels, wordEntries } from '../vocabulary/vocabulary';
import { CHILD_NAME_LIMIT, PAGES_MAX, pinyinPageCount, readPinyinParams } from './pinyinParams';
import {
  PICTURE_HINTS,
  pinyinHintLabels,
  pinyinPresets,
  pinyinSetLabels,
  pinyinSets,
  pinyinTypeLabels,
  PINYIN_TYPES,
  type PinyinSetKey,
} from './pinyinTables';

const EXAMPLE_NAME = '小雨';
const PICTURE_CATEGORIES = ['all', 'animals', 'food', 'objects', 'actions', 'nature'];
const TRACE_SETS: PinyinSetKey[] = ['initials', 'finals_simple', 'finals_complex', 'wholes'];
const HINT_NOTES = {
  none: '孩子从零拼写整组拼音 · 高难度',
  initial: '每字预填首字母（l_、xi__、b_）· 一年级标配',
  final: '每字预填韵母（_v、_a、_u）· 反向训练声母辨识',
} as const;

export function PinyinPanel({ params, onChange }: ParamsPanelProps) {
  const current = readPinyinParams(params);
  const set = paramSetter(params, onChange);
  const isTone = current.type === 'tone';
  // Tone rows always use the common syllables: that is the set the panel names and counts.
  const shownSet: PinyinSetKey = isTone ? 'common_chars' : current.set;
  const setOptions = (isTone ? (['common_chars'] as PinyinSetKey[]) : TRACE_SETS).map((value) => ({ value, label: pinyinSetLabels[value] }));

  return (
    <PanelStack>
      <PresetList presets={pinyinPresets} onApply={set} />
      <ChildNameField value={current.childName} placeholder={EXAMPLE_NAME} limit={CHILD_NAME_LIMIT} onChange={(childName) => set({ childName })} />

      <PanelSection label="题型">
        <OptionGroup options={PINYIN_TYPES.map((value) => ({ value, label: pinyinTypeLabels[value] }))} value={current.type} onSelect={(type) => set({ type })} />
      </PanelSection>

      {current.type === 'picture' && (
        <>
          <PanelSection
            label={
              <>
                题源类别 <span className="text-muted-foreground">（共 {wordEntries.length} 个词组）</span>
              </>
            }
          >
            <OptionGroup
              options={PICTURE_CATEGORIES.map((value) => ({ value, label: value === 'all' ? '全部混选' : vocabCategoryLabels[value] }))}
              value={current.pictureCategory}
              onSelect={(pictureCategory) => set({ pictureCategory })}
            />
          </PanelSection>
          <PanelSection label="每页词数">
            <OptionGroup
              options={[
                { value: '12', label: '12 张 / 页（3×4）' },
                { value: '16', label: '16 张 / 页（4×4）' },
              ]}
              value={String(current.picturePerPage)}
              onSelect={(value) => set({ picturePerPage: Number(value) })}
              columns={2}
            />
          </PanelSection>
          <PanelSection
            label={
              <>
                提示策略 <span className="text-muted-foreground">（田字格预填）</span>
              </>
            }
          >
            <OptionGroup
              options={PICTURE_HINTS.map((value) => ({ value, label: pinyinHintLabels[value] }))}
              value={current.pictureHint}
              onSelect={(pictureHint) => set({ pictureHint })}
            />
            <div className="mt-1 text-xs text-muted-foreground">{HINT_NOTES[current.pictureHint]}</div>
          </PanelSection>
        </>
      )}

      {current.type !== 'picture' && (
        <>
          <PanelSection
            label={
              <>
                题集 <span className="text-muted-foreground">（{pinyinSets[shownSet].length} 个）</span>
              </>
            }
          >
            <OptionGroup options={setOptions} value={shownSet} onSelect={(value) => set({ set: value })} columns={isTone ? 2 : 4} />
            {isTone && (
              <div className="mt-1 text-xs text-muted-foreground">
                四声标注用常见音节（{pinyinSets.common_chars.length} 个），seed 决定本次选哪些
              </div>
            )}
          </PanelSection>
          <div className="flex gap-3">
            <InlineSlider label="行数" value={current.rows} min={3} max={isTone ? 8 : 6} onChange={(rows) => set({ rows })} />
            <InlineSlider
              label={isTone ? '列数' : '格子数'}
              value={isTone ? 4 : current.cols}
              min={4}
              max={8}
              disabled={isTone}
              onChange={(cols) => set({ cols })}
            />
          </div>
        </>
      )}

      <PageCountSlider
        count={current.pages}
        limit={PAGES_MAX}
        limitText={null}
        onChange={(pages) => set({ pages })}
        summary={false}
        note={<PageCountLabel pages={pinyinPageCount(current)} />}
      />

      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
