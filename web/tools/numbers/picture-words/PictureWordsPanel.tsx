import type { ParamsPanelProps } from '../../../kit/generator';
import { CardPageCountSlider, DecorationSwitch, FilterChoices, OptionGroup, PanelSection, PanelStack, paramSetter, SwitchRow } from '../../../kit/panel/controls';
import { vocabCategoryLabels, vocabCategoryOrder } from '../vocabulary/vocabulary';
import { countWordEntries } from './cards';
import { CARD_LAYOUTS, cardLayoutLabels, pictureWordsPageCount, readPictureWordsParams, WORD_LEVELS, wordLevelLabels, type WordLevel } from './pictureWordsParams';

const LEVEL_NOTES: Readonly<Record<WordLevel, string>> = { all: '全部', easy: '≤5 笔', medium: '6-9 笔', hard: '10+ 笔' };
const LAYOUT_NOTES = { 1: '大卡片精读', 4: '练习版', 9: 'Flashcard' } as const;

/** Entries the panel may ask for under a filter: never fewer than one. */
export function availableCards(category: string, level: WordLevel): number {
  return Math.max(1, countWordEntries(category, level));
}

export function PictureWordsPanel({ params, onChange }: ParamsPanelProps) {
  const current = readPictureWordsParams(params);
  const set = paramSetter(params, onChange);
  const n = availableCards(current.category, current.level);
  const maxPages = Math.max(1, Math.ceil(n / current.perPage));
  const pages = pictureWordsPageCount(current);
  const chooseFilter = (category: string, level: WordLevel) =>
    set({ category, level, count: Math.min(current.count, availableCards(category, level)) });

  return (
    <PanelStack>
      <FilterChoices
        label="主题分类"
        allValue="all"
        allLabel="🎲 全部主题随机"
        options={vocabCategoryOrder.map((value) => ({ value, label: vocabCategoryLabels[value] }))}
        value={current.category}
        onSelect={(category) => chooseFilter(category, current.level)}
        columns={4}
      />

      <PanelSection label="难度（按笔画）">
        <OptionGroup
          options={WORD_LEVELS.map((value) => ({ value, label: wordLevelLabels[value], sub: LEVEL_NOTES[value] }))}
          value={current.level}
          onSelect={(level) => chooseFilter(current.category, level)}
          columns={4}
        />
      </PanelSection>

      <PanelSection label="排版">
        <OptionGroup
          options={CARD_LAYOUTS.map((value) => ({ value: String(value), label: cardLayoutLabels[value], sub: LAYOUT_NOTES[value] }))}
          value={String(current.perPage)}
          onSelect={(value) => set({ perPage: Number(value) })}
        />
      </PanelSection>

      <SwitchRow title="显示拼音" hint="关掉则只显示字与图" checked={current.showPinyin} onChange={(showPinyin) => set({ showPinyin })} />
      <SwitchRow
        title="田字格描红"
        hint={current.perPage === 1 ? '大卡片下方加 4 个田字格' : '仅大卡片模式可用'}
        checked={current.showGrid}
        onChange={(showGrid) => set({ showGrid })}
        disabled={current.perPage !== 1}
      />

      <CardPageCountSlider
        pages={pages}
        maxPages={maxPages}
        perPage={current.perPage}
        cards={n}
        total={current.count}
        onChange={(count) => set({ count })}
        note={
          <>
            {current.perPage === 1 ? '每卡独立编号 · ' : `${current.perPage} 卡/页带剪切虚线（含外框），可剪开做 flashcard · `}
            当前主题/难度共 {n} 个字，最多生成 {n} 卡不重复
          </>
        }
      />

      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
