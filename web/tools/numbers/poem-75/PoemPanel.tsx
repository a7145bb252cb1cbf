import { useState } from 'react';
import { twMerge } from 'tailwind-merge';
import type { ParamsPanelProps } from '../../../kit/generator';
import { PanelSection, PanelStack, withParams } from '../../../kit/panel/controls';
import { findPoem, gradeLabel, poemDynasties, poemsOfDynasty, poemTable } from './poemTable';

const GRADES = [1, 2, 3, 4, 5, 6];

const chip = (selected: boolean) =>
  twMerge(
    'rounded-lg border px-2 py-1.5 text-xs transition-colors',
    selected ? 'border-primary bg-blue-50 font-semibold text-primary' : 'border-line bg-white text-ink hover:bg-line2',
  );

export function PoemPanel({ params, onChange }: ParamsPanelProps) {
  // The filters only narrow the list; they are not part of the sheet.
  const [dynasty, setDynasty] = useState('all');
  const [grade, setGrade] = useState<number | 'all'>('all');
  const shown = poemsOfDynasty(dynasty).filter((poem) => grade === 'all' || poem.grade === grade);
  const current = findPoem(params.slug);

  return (
    <PanelStack>
      <PanelSection label="朝代">
        <div className="flex flex-wrap gap-1.5">
          <button type="button" className={chip(dynasty === 'all')} onClick={() => setDynasty('all')}>
            全部 {poemTable.length}
          </button>
          {poemDynasties.map((name) => (
            <button key={name} type="button" className={chip(dynasty === name)} onClick={() => setDynasty(name)}>
              {name} {poemsOfDynasty(name).length}
            </button>
          ))}
        </div>
      </PanelSection>

      <PanelSection label="建议年级">
        <div className="grid grid-cols-7 gap-1.5">
          <button type="button" className={chip(grade === 'all')} onClick={() => setGrade('all')}>
            全部
          </button>
          {GRADES.map((g) => (
            <button key={g} type="button" className={chip(grade === g)} onClick={() => setGrade(g)}>
              <div>{g}年</div>
              <div className="text-[10px] text-muted-foreground">{poemTable.filter((poem) => poem.grade === g).length}</div>
            </button>
          ))}
        </div>
      </PanelSection>

      <section>
        <div className="mb-2 flex items-baseline justify-between text-xs">
          <span className="font-medium text-muted">选一首</span>
          <span className="text-muted-foreground">共 {shown.length} 首</span>
        </div>
        <div className="grid max-h-[280px] grid-cols-3 gap-1.5 overflow-y-auto">
          {shown.length === 0 && <div className="col-span-3 py-4 text-center text-xs text-muted-foreground">该筛选下没有诗</div>}
          {shown.map((poem) => (
            <button
              key={poem.slug}
              type="button"
              aria-pressed={current?.slug === poem.slug}
              title={`${poem.title} · ${poem.author}（${poem.dynasty}）· ${gradeLabel(poem.grade)}`}
              onClick={() => onChange(withParams(params, { slug: poem.slug }))}
              className={chip(current?.slug === poem.slug)}
            >
              <div className="truncate">{poem.title}</div>
              <div className="truncate text-[10px] text-muted-foreground">{poem.author}</div>
            </button>
          ))}
        </div>
      </section>

      {current && (
        <div className="rounded-lg border border-line bg-white p-3 text-sm">
          <div className="font-bold text-ink">{current.title}</div>
          <div className="mb-2 text-xs text-muted-foreground">
            {current.author}（{current.dynasty}）· {gradeLabel(current.grade)}
          </div>
          {current.lines.map((line, i) => (
            <div key={i} className="text-ink">
              {line}
            </div>
          ))}
        </div>
      )}
    </PanelStack>
  );
}
