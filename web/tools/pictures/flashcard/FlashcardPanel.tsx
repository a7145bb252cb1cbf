import type { ParamsPanelProps } from '../../../kit/generator';
import { PageCountLabel } from '../../../kit/panel/PageCountLabel';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, paramSetter, SliderSection, SwitchRow } from '../../../kit/panel/controls';
import { FLASHCARD_LAYOUTS, flashcardList, flashcardPageCount, flashcardThemeKeys, flashcardThemeLabels } from './flashcardDeck';
import { readFlashcardParams } from './flashcardParams';

export function FlashcardPanel({ params, onChange }: ParamsPanelProps) {
  const current = readFlashcardParams(params);
  const set = paramSetter(params, onChange);
  const listLength = flashcardList(current.theme).length;
  const pages = flashcardPageCount(current.theme, current.count, current.perPage);
  const maxPages = Math.max(1, Math.ceil(listLength / current.perPage));
  const label = flashcardThemeLabels[current.theme];

  return (
    <PanelStack>
      <PanelSection label="主题分类">
        <OptionGroup
          options={flashcardThemeKeys.map((key) => ({ value: key, label: flashcardThemeLabels[key].zh, sub: `${flashcardList(key).length} 卡` }))}
          value={current.theme}
          onSelect={(theme) => set({ theme, count: Math.min(current.count, flashcardList(theme).length) })}
        />
      </PanelSection>

      <PanelSection label="排版">
        <OptionGroup
          options={FLASHCARD_LAYOUTS.map((layout) => ({ value: String(layout.perPage), label: layout.label, sub: layout.hint }))}
          value={String(current.perPage)}
          onSelect={(perPage) => set({ perPage: Number(perPage) })}
        />
      </PanelSection>

      <SliderSection
        label="页数"
        value={pages}
        valueText={`${pages} 页`}
        max={maxPages}
        onChange={(next) => set({ count: Math.min(next * current.perPage, listLength) })}
        spread
      >
        <div className="flex items-center justify-between">
          <PageCountLabel pages={pages} perPage={current.perPage} unit="卡" total={current.count} />
          <span className="text-[11px] text-muted-foreground">
            {label.zh}（库 {listLength} 卡）
          </span>
        </div>
      </SliderSection>

      <SwitchRow title="显示拼音" hint="汉字下方加小字拼音" checked={current.withPinyin} onChange={(withPinyin) => set({ withPinyin })} />
      <SwitchRow title="显示英文" hint="中文翻译下方加英文" checked={current.withEnglish} onChange={(withEnglish) => set({ withEnglish })} />
      <SwitchRow title="剪裁辅助线" hint="每张卡四边虚线，方便剪开" checked={current.withCutLine} onChange={(withCutLine) => set({ withCutLine })} />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
