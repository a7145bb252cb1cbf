import { useEffect } from 'react';
import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PageCountSlider, PanelSection, PanelStack, paramSetter, TopicGrid, withParams } from '../../../kit/panel/controls';
import { peekabooPageCap } from './peekabooModel';
import { readPeekabooParams } from './peekabooParams';
import { peekabooTopics } from './peekabooTopics';

export function PeekabooPanel({ params, onChange }: ParamsPanelProps) {
  const current = readPeekabooParams(params);
  const set = paramSetter(params, onChange);
  const cap = peekabooPageCap(current);
  // A count above what the topic fills without repeats is reported back at once as the cap.
  const over = typeof params.count === 'number' && params.count > cap;
  useEffect(() => {
    if (over) onChange(withParams(params, { count: cap }));
  }, [over, cap, params, onChange]);
  return (
    <PanelStack>
      <TopicGrid topics={peekabooTopics} value={current.topic} onSelect={(topic) => set({ topic })} />
      <PanelSection label="每页对数">
        <OptionGroup options={[4, 6, 8].map((n) => ({ value: String(n), label: String(n) }))} value={String(current.pairs)} onSelect={(pairs) => set({ pairs: Number(pairs) })} />
      </PanelSection>
      <PageCountSlider count={Math.min(current.count, cap)} limit={cap} onChange={(count) => set({ count })} perPage={current.pairs} unit="对" />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
