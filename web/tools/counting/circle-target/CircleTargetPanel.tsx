import type { ParamsPanelProps } from '../../../kit/generator';
import { paramSetter } from '../../../kit/panel/controls';
import { CountTopicGrid, DrillPanel, NumberChoices } from '../shared/DrillPanelParts';
import { circleTargetPageLimit } from './circleTargetPage';
import { circleTargetParams, groupSizes } from './circleTargetParams';

export function CircleTargetPanel({ params, onChange }: ParamsPanelProps) {
  const current = circleTargetParams.read(params);
  const set = paramSetter(params, onChange);
  const { target } = groupSizes(current.groupsPerPage);
  const topicRow = (
    <div>
      <CountTopicGrid value={current.topic} onSelect={(topic) => set({ topic })} />
      <div className="mt-2 text-xs text-muted-foreground">
        {current.topic === 'random' ? '每组随机选不同主题，一页里能混搭水果/动物/交通工具…' : '所有组都用同一主题，名单不同但物种范围相同'}
      </div>
    </div>
  );
  return (
    <DrillPanel
      params={params}
      onChange={onChange}
      current={current}
      limit={circleTargetPageLimit(current)}
      perPage={target * current.groupsPerPage}
      unit="目标"
      topicRow={topicRow}
    >
      <NumberChoices
        label="每页组数"
        choices={[2, 4, 6].map((n) => {
          const sizes = groupSizes(n);
          return { value: n, label: `${n} 组 / 页`, sub: `${sizes.target} 目标 / ${sizes.target + sizes.distract} 图` };
        })}
        value={current.groupsPerPage}
        onSelect={(groupsPerPage) => set({ groupsPerPage })}
      />
    </DrillPanel>
  );
}
