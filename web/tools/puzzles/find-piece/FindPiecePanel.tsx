import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PageCountSlider, PanelSection, PanelStack, paramSetter, TopicPageNote } from '../../../kit/panel/controls';
import { findPiecePageCount, findPiecePageLimit, readFindPieceParams } from './findPieceParams';
import { FIND_PIECE_DIFFICULTIES, findPieceLevels, findPieceTopic, findPieceTopics } from './findPieceTables';

const difficultyOptions = FIND_PIECE_DIFFICULTIES.map((key) => ({
  value: key,
  label: findPieceLevels[key].label,
  sub: `${findPieceLevels[key].holes} 块`,
}));
const topicOptions = [{ value: 'random', label: '随机混合' }, ...findPieceTopics.map((topic) => ({ value: topic.key, label: topic.label }))];

export function FindPiecePanel({ params, onChange }: ParamsPanelProps) {
  const current = readFindPieceParams(params);
  const set = paramSetter(params, onChange);
  const limit = findPiecePageLimit(current.topic);
  const pages = findPiecePageCount(current);
  const topic = findPieceTopic(current.topic);
  return (
    <PanelStack>
      <PanelSection label="难度">
        <OptionGroup options={difficultyOptions} value={current.difficulty} onSelect={(difficulty) => set({ difficulty })} columns={4} />
      </PanelSection>
      <PanelSection label="主题分类">
        <OptionGroup
          options={topicOptions}
          value={current.topic}
          // A topic with fewer pictures than pages asked for brings the count down to what it can fill.
          onSelect={(key) => set({ topic: key, count: Math.min(current.count, findPiecePageLimit(key)) })}
          columns={3}
        />
      </PanelSection>
      <PageCountSlider
        count={pages}
        limit={limit}
        onChange={(count) => set({ count })}
        summary={false}
        note={topic && <TopicPageNote label={topic.label} poolSize={topic.pool.length} limit={limit} />}
      />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
