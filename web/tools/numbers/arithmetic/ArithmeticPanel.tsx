import type { ParamsPanelProps } from '../../../kit/generator';
import {
  ChildNameField,
  DecorationSwitch,
  OptionGroup,
  PageCountSlider,
  PanelSection,
  PanelStack,
  paramSetter,
  PresetList,
  SliderSection,
} from '../../../kit/panel/controls';
import { CHILD_NAME_LIMIT, formatDotDate, PAGES_MAX, PER_PAGE_MAX, PER_PAGE_MIN, readArithmeticParams } from './arithmeticParams';
import { arithmeticPresets, type BlankMode, type Difficulty, type Operation } from './arithmeticTables';

const EXAMPLE_NAME = '小明';

const difficultyOptions: { value: Difficulty; label: string; sub: string }[] = [
  { value: 'easy', label: '简单', sub: '0-10' },
  { value: 'medium', label: '中等', sub: '0-20' },
  { value: 'hard', label: '困难', sub: '0-100' },
];

const blankModeOptions: { value: BlankMode; label: string; sub: string }[] = [
  { value: 'classic', label: '经典', sub: 'a + b = □' },
  { value: 'mixed', label: '混合', sub: '含 □+b=c / a+□=c' },
];

const operationBoxes: { op: Operation; label: string }[] = [
  { op: '+', label: '加法 +' },
  { op: '-', label: '减法 −' },
  { op: '*', label: '乘法 ×' },
];

export function ArithmeticPanel({ params, onChange }: ParamsPanelProps) {
  const current = readArithmeticParams(params);
  const set = paramSetter(params, onChange);

  const toggleOperation = (op: Operation, ticked: boolean) => {
    if (ticked) {
      if (!current.ops.includes(op)) set({ ops: [...current.ops, op] });
      return;
    }
    // The last remaining operation stays: a sheet needs something to practise.
    if (current.ops.length <= 1) return;
    set({ ops: current.ops.filter((o) => o !== op) });
  };

  return (
    <PanelStack>
      <PresetList presets={arithmeticPresets} onApply={set} />
      <ChildNameField
        value={current.childName}
        placeholder={EXAMPLE_NAME}
        limit={CHILD_NAME_LIMIT}
        onChange={(childName) => set({ childName })}
        note={`填了会显示在标题：「${current.childName || EXAMPLE_NAME} 的口算练习 · ${formatDotDate()}」`}
      />

      <PanelSection label="难度">
        <OptionGroup options={difficultyOptions} value={current.difficulty} onSelect={(difficulty) => set({ difficulty })} />
      </PanelSection>

      <PanelSection label="题型">
        <OptionGroup options={blankModeOptions} value={current.blankMode} onSelect={(blankMode) => set({ blankMode })} columns={2} />
      </PanelSection>

      <SliderSection
        label="每页题数"
        value={current.perPage}
        valueText={`${current.perPage} 题`}
        min={PER_PAGE_MIN}
        max={PER_PAGE_MAX}
        onChange={(perPage) => set({ perPage })}
      >
        <div className="flex justify-between text-[11px] text-muted-foreground">
          <span>10</span>
          <span>20</span>
          <span>30</span>
        </div>
      </SliderSection>

      <PanelSection label="运算类型">
        <div className="flex flex-wrap gap-4">
          {operationBoxes.map(({ op, label }) => (
            <label key={op} className="flex items-center gap-1.5 text-sm text-ink">
              <input
                type="checkbox"
                className="accent-primary"
                checked={current.ops.includes(op)}
                onChange={(event) => toggleOperation(op, event.target.checked)}
              />
              {label}
            </label>
          ))}
        </div>
      </PanelSection>

      <PageCountSlider
        count={current.pages}
        limit={PAGES_MAX}
        limitText={null}
        onChange={(pages) => set({ pages })}
        perPage={current.perPage}
        unit="题"
      />

      <DecorationSwitch
        checked={current.decorate}
        onChange={(decorate) => set({ decorate })}
        title="童趣装饰"
        hint="背景色 + emoji 边框（首次生成需联网拉取，关闭走极简版）"
      />
    </PanelStack>
  );
}
