import type { ParamsPanelProps } from '../../../kit/generator';
import { DecorationSwitch, PanelStack, TopicGrid, withParams } from '../../../kit/panel/controls';
import { DrillPageCount } from '../shared/DrillPanelParts';
import { PUZZLES_PER_PAGE, whoHidItPageLimit } from './whoHidItPage';
import { whoHidItParams } from './whoHidItParams';
import { hiderThemes } from './whoHidItTables';

const themeButtons = hiderThemes.map((theme) => ({ key: theme.key, label: theme.label }));

export function WhoHidItPanel({ params, onChange }: ParamsPanelProps) {
  const current = whoHidItParams.read(params);
  const set = (changes: Parameters<typeof withParams>[1]) => onChange(withParams(params, changes));
  return (
    <PanelStack>
      <TopicGrid topics={themeButtons} value={current.topic} onSelect={(topic) => set({ topic })} />
      <DrillPageCount
        params={params}
        count={current.count}
        limit={whoHidItPageLimit(current)}
        onChange={onChange}
        perPage={PUZZLES_PER_PAGE}
        unit="题"
      />
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
