import type { ParamsPanelProps } from '../../../kit/generator';
import { PageCountLabel } from '../../../kit/panel/PageCountLabel';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, withParams } from '../../../kit/panel/controls';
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

function Slider(props: { label: string; value: number; min: number; max: number; disabled?: boolean; onChange: (value: number) => void }) {
  return (
    <label className="flex flex-1 flex-col gap-1 text-xs text-muted">
      <span>
        {props.label} <span className="font-semibold text-primary">{props.value}</span>
      </span>
      <input
        type="range"
        aria-label={props.label}
        min={props.min}
        max={props.max}
        value={props.value}
        disabled={props.disabled}
        onChange={(event) => props.onChange(Number(event.target.value))}
        className="w-full accent-primary"
      />
    </label>
  );
}

export function PinyinPanel({ params, onChange }: ParamsPanelProps) {
  const current = readPinyinParams(params);
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));
  const isTone = current.type === 'tone';
  // Tone rows always use the common syllables: that is the set the panel names and counts.
  const shownSet: PinyinSetKey = isTone ? 'common_chars' : current.set;
  const setOptions = (isTone ? (['common_chars'] as PinyinSetKey[]) : TRACE_SETS).map((value) => ({ value, label: pinyinSetLabels[value] }));

  return (
    <PanelStack>
      <PanelSection label="一键预设">
        <div className="grid grid-cols-1 gap-2">
          {pinyinPresets.map((preset) => (
            <button
              key={preset.key}
              type="button"
              onClick={() => set(preset.values)}
              className="rounded-lg border border-line bg-white px-3 py-2 text-left transition-colors hover:bg-line2"
            >
              <div className="flex items-center justify-between text-sm text-ink">
                <span className="font-medium">{preset.label}</span>
                <span className="text-xs text-primary">应用 →</span>
              </div>
              <div className="mt-0.5 text-xs text-muted-foreground">{preset.hint}</div>
            </button>
          ))}
        </div>
      </PanelSection>

      <PanelSection
        label={
          <>
            孩子姓名 <span className="text-muted-foreground">（可选）</span>
          </>
        }
      >
        <input
          type="text"
          value={current.childName}
          placeholder={EXAMPLE_NAME}
          onChange={(event) => set({ childName: event.target.value.slice(0, CHILD_NAME_LIMIT) })}
          className="h-10 w-full rounded-lg border border-line bg-[#FAFAFA] px-3.5 text-sm outline-none focus:border-primary focus:bg-white"
        />
      </PanelSection>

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
            <Slider label="行数" value={current.rows} min={3} max={isTone ? 8 : 6} onChange={(rows) => set({ rows })} />
            <Slider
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

      <section>
        <div className="mb-2 flex items-baseline gap-2 text-xs">
          <span className="font-medium text-muted">页数</span>
          <span className="font-semibold text-primary">{current.pages} 页</span>
        </div>
        <input
          type="range"
          aria-label="页数"
          min={1}
          max={PAGES_MAX}
          value={current.pages}
          onChange={(event) => set({ pages: Number(event.target.value) })}
          className="w-full accent-primary"
        />
        <PageCountLabel pages={pinyinPageCount(current)} />
      </section>

      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
