import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PageCountSlider, PanelSection, PanelStack, paramSetter, TopicGrid } from '../../../kit/panel/controls';
import { matchingModes, matchingPageCap, SHADOW_LOOKALIKE_TOPICS, type MatchingMode } from './matchingModel';
import { readMatchingParams } from './matchingParams';
import { matchingTopics } from './matchingTopics';

const lookalikeLabels = matchingTopics.filter((t) => SHADOW_LOOKALIKE_TOPICS.includes(t.key)).map((t) => t.label);

export function MatchingPanel({ params, onChange }: ParamsPanelProps) {
  const current = readMatchingParams(params);
  const set = paramSetter(params, onChange);
  const cap = matchingPageCap(current);
  const shadowNote =
    current.mode !== 'shadow'
      ? null
      : SHADOW_LOOKALIKE_TOPICS.includes(current.topic)
        ? '这个主题的影子几乎一样（形状相同），左边改为彩色图案，孩子也能连对。'
        : current.topic === 'random'
          ? `抽到「${lookalikeLabels.join('」「')}」的页面，影子难以分辨，左边改为彩色图案。`
          : null;
  return (
    <PanelStack>
      <TopicGrid topics={matchingTopics} value={current.topic} onSelect={(topic) => set({ topic })} />
      <PanelSection label="玩法">
        <OptionGroup
          options={(Object.keys(matchingModes) as MatchingMode[]).map((mode) => ({ value: mode, label: matchingModes[mode].label }))}
          value={current.mode}
          onSelect={(mode) => set({ mode })}
          columns={2}
        />
        {shadowNote && <div className="mt-2 text-xs text-muted-foreground">{shadowNote}</div>}
      </PanelSection>
      <PanelSection label="每页对数">
        <OptionGroup options={[4, 5, 6, 7, 8].map((n) => ({ value: String(n), label: String(n) }))} value={String(current.pairs)} onSelect={(pairs) => set({ pairs: Number(pairs) })} columns={5} />
      </PanelSection>
      <PageCountSlider count={Math.min(current.count, cap)} limit={cap} onChange={(count) => set({ count })} perPage={current.pairs} unit="对" />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
