import type { ParamsPanelProps } from '../../../kit/generator';
import { PageCountLabel } from '../../../kit/panel/PageCountLabel';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, paramSetter, Switch, TopicGrid } from '../../../kit/panel/controls';
import { PagesSlider } from '../common/PanelParts';
import { readNumberTrailParams, TRAIL_BOARDS, TRAIL_LENGTHS, TRAIL_PAGES_MAX } from './numberTrailParams';
import { numberTrailTopics } from './numberTrailTopics';

const lengthOptions = TRAIL_LENGTHS.map((n) => ({ value: String(n), label: `1 → ${n}` }));
const boardOptions = TRAIL_BOARDS.map((n) => ({ value: String(n), label: `${n} 题` }));

export function NumberTrailPanel({ params, onChange }: ParamsPanelProps) {
  const current = readNumberTrailParams(params);
  const set = paramSetter(params, onChange);
  return (
    <PanelStack>
      <TopicGrid topics={numberTrailTopics} value={current.topic} onSelect={(topic) => set({ topic })} />
      <PanelSection label="数字范围">
        <OptionGroup options={lengthOptions} value={String(current.trailLength)} onSelect={(n) => set({ trailLength: Number(n) })} columns={4} />
      </PanelSection>
      <PanelSection label="每页题数">
        <OptionGroup options={boardOptions} value={String(current.boards)} onSelect={(n) => set({ boards: Number(n) })} />
      </PanelSection>
      <PagesSlider value={current.count} max={TRAIL_PAGES_MAX} onChange={(count) => set({ count })}>
        <PageCountLabel pages={current.count} perPage={current.boards} unit="题" />
      </PagesSlider>
      <div className="flex items-center justify-between gap-3">
        <div>
          <div className="text-sm font-medium text-ink">第一题画示范</div>
          <div className="text-xs text-muted">用虚线提示孩子如何按数字连线</div>
        </div>
        <Switch checked={current.showFirstAsExample} onChange={(showFirstAsExample) => set({ showFirstAsExample })} label="第一题画示范" />
      </div>
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
