import type { ParamsPanelProps } from '../../../kit/generator';
import { PageCountLabel } from '../../../kit/panel/PageCountLabel';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, withParams } from '../../../kit/panel/controls';
import { CHILD_NAME_LIMIT, PAGES_MAX, PER_PAGE_MAX, PER_PAGE_MIN, readArithmeticParams } from './arithmeticParams';
import { formatDotDate } from './arithmeticPdf';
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
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));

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
      <PanelSection label="一键预设">
        <div className="grid grid-cols-1 gap-2">
          {arithmeticPresets.map((preset) => (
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
        <div className="mt-1 text-xs text-muted-foreground">
          填了会显示在标题：「{current.childName || EXAMPLE_NAME} 的口算练习 · {formatDotDate()}」
        </div>
      </PanelSection>

      <PanelSection label="难度">
        <OptionGroup options={difficultyOptions} value={current.difficulty} onSelect={(difficulty) => set({ difficulty })} />
      </PanelSection>

      <PanelSection label="题型">
        <OptionGroup options={blankModeOptions} value={current.blankMode} onSelect={(blankMode) => set({ blankMode })} columns={2} />
      </PanelSection>

      <PanelSection label="每页题数">
        <div className="mb-1 text-sm font-semibold text-primary">{current.perPage} 题</div>
        <input
          type="range"
          aria-label="每页题数"
          min={PER_PAGE_MIN}
          max={PER_PAGE_MAX}
          value={current.perPage}
          onChange={(event) => set({ perPage: Number(event.target.value) })}
          className="w-full accent-primary"
        />
        <div className="flex justify-between text-[11px] text-muted-foreground">
          <span>10</span>
          <span>20</span>
          <span>30</span>
        </div>
      </PanelSection>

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

      <PanelSection label="页数">
        <div className="mb-1 text-sm font-semibold text-primary">{current.pages} 页</div>
        <input
          type="range"
          aria-label="页数"
          min={1}
          max={PAGES_MAX}
          value={current.pages}
          onChange={(event) => set({ pages: Number(event.target.value) })}
          className="w-full accent-primary"
        />
        <PageCountLabel pages={current.pages} perPage={current.perPage} unit="题" />
      </PanelSection>

      <DecorationSwitch
        checked={current.decorate}
        onChange={(decorate) => set({ decorate })}
        title="童趣装饰"
        hint="背景色 + emoji 边框（首次生成需联网拉取，关闭走极简版）"
      />
    </PanelStack>
  );
}
