import type { ParamsPanelProps } from '../../../kit/generator';
import { paramSetter, TopicGrid } from '../../../kit/panel/controls';
import { DrillPanel } from '../shared/DrillPanelParts';
import { PUZZLES_PER_PAGE, whoHidItPageLimit } from './whoHidItPage';
import { whoHidItParams } from './whoHidItParams';
import { hiderThemes } from './whoHidItTables';

const themeButtons = hiderThemes.map((theme) => ({ key: theme.key, label: theme.label }));

export function WhoHidItPanel({ params, onChange }: ParamsPanelProps) {
  const current = whoHidItParams.read(params);
  const set = paramSetter(params, onChange);
  return (
    <DrillPanel
      params={params}
      onChange={onChange}
      current={current}
      limit={whoHidItPageLimit(current)}
      perPage={PUZZLES_PER_PAGE}
      unit="题"
      topicRow={<TopicGrid topics={themeButtons} value={current.topic} onSelect={(topic) => set({ topic })} />}
    />
  );
}
