import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, withParams } from '../../../kit/panel/controls';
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
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));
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
      <section>
        <div className="mb-2 flex items-baseline gap-2 text-xs">
          <span className="font-medium text-muted">页数</span>
          <span className="font-semibold text-primary">{pages} 页</span>
          <span className="text-muted-foreground">/ 最多 {limit} 页</span>
        </div>
        <input
          type="range"
          aria-label="页数"
          min={1}
          max={limit}
          value={pages}
          onChange={(event) => set({ count: Number(event.target.value) })}
          className="w-full accent-primary"
        />
        {topic && (
          <div className="mt-1 text-[11px] text-muted-foreground">
            {`「${topic.label}」主题共 ${topic.pool.length} 个素材，最多生成 ${limit} 页不重复。需要更多请切到「随机混合」。`}
          </div>
        )}
      </section>
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
