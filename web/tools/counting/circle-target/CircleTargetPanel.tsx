import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, PanelStack, withParams } from '../../../kit/panel/controls';
import { CountTopicGrid, DrillPageCount, NumberChoices } from '../shared/DrillPanelParts';
import { circleTargetPageLimit } from './circleTargetPage';
import { circleTargetParams, groupSizes } from './circleTargetParams';

export function CircleTargetPanel({ params, onChange }: ParamsPanelProps) {
  const current = circleTargetParams.read(params);
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));
  const { target } = groupSizes(current.groupsPerPage);
  return (
    <PanelStack>
      <div>
        <CountTopicGrid value={current.topic} onSelect={(topic) => set({ topic })} />
        <div className="mt-2 text-xs text-muted-foreground">
          {current.topic === 'random' ? '每组随机选不同主题，一页里能混搭水果/动物/交通工具…' : '所有组都用同一主题，名单不同但物种范围相同'}
        </div>
      </div>
      <NumberChoices
        label="每页组数"
        choices={[2, 4, 6].map((n) => {
          const sizes = groupSizes(n);
          return { value: n, label: `${n} 组 / 页`, sub: `${sizes.target} 目标 / ${sizes.target + sizes.distract} 图` };
        })}
        value={current.groupsPerPage}
        onSelect={(groupsPerPage) => set({ groupsPerPage })}
      />
      <DrillPageCount
        params={params}
        count={current.count}
        limit={circleTargetPageLimit(current)}
        onChange={onChange}
        perPage={target * current.groupsPerPage}
        unit="目标"
        lowerToLimit={false}
      />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
