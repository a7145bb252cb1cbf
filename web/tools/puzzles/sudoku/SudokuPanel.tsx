import type { ParamsPanelProps } from '../../../kit/generator';
import { PageCountLabel } from '../../../kit/panel/PageCountLabel';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, paramSetter } from '../../../kit/panel/controls';
import { PagesSlider } from '../common/PanelParts';
import { readSudokuParams, sudokuPageCount } from './sudokuParams';
import {
  SUDOKU_COUNT_MAX,
  SUDOKU_DIFFICULTIES,
  sudokuDifficulties,
  sudokuLayoutHint,
  sudokuPerPageOptions,
  sudokuSizeOptions,
  type SudokuSize,
} from './sudokuTables';

export function SudokuPanel({ params, onChange }: ParamsPanelProps) {
  const current = readSudokuParams(params);
  const set = paramSetter(params, onChange);
  const pages = sudokuPageCount(current);
  const sizeOptions = sudokuSizeOptions.map((row) => ({ value: String(row.size), label: `${row.size}×${row.size}`, sub: `${row.level} · ${row.ages}` }));
  const difficultyOptions = SUDOKU_DIFFICULTIES.map((key) => ({
    value: key,
    label: sudokuDifficulties[key].label,
    sub: `留${Math.round(current.size * current.size * sudokuDifficulties[key].share)}格`,
  }));
  const perPageOptions = sudokuPerPageOptions.map((row) => ({ value: String(row.perPage), label: row.label, sub: row.sub }));
  return (
    <PanelStack>
      <PanelSection label="规格">
        <OptionGroup options={sizeOptions} value={String(current.size)} onSelect={(size) => set({ size: Number(size) as SudokuSize })} />
      </PanelSection>
      <PanelSection label="难度">
        <OptionGroup options={difficultyOptions} value={current.difficulty} onSelect={(difficulty) => set({ difficulty })} />
      </PanelSection>
      <PagesSlider
        value={pages}
        max={Math.max(1, Math.ceil(SUDOKU_COUNT_MAX / current.perPage))}
        onChange={(next) => set({ count: Math.min(next * current.perPage, SUDOKU_COUNT_MAX) })}
      >
        <PageCountLabel pages={pages} perPage={current.perPage} unit="题" total={current.count} />
      </PagesSlider>
      <PanelSection label="每页题数">
        <OptionGroup options={perPageOptions} value={String(current.perPage)} onSelect={(perPage) => set({ perPage: Number(perPage) })} />
        <div className="mt-2 text-[11px] text-muted-foreground">{sudokuLayoutHint(current.size, current.perPage)}</div>
      </PanelSection>
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
