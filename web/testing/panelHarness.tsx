// A generator's parameter panel mounted the way the drawer holds it, for the panels' browser tests.
import { useState } from 'react';
import type { GeneratorParams, WorksheetGenerator } from '../kit/generator';
import type { TestView } from './render';

function PanelHarness(props: { generator: WorksheetGenerator; initial: GeneratorParams; changes: GeneratorParams[] }) {
  const [params, setParams] = useState(props.initial);
  const Panel = props.generator.ParamsPanel;
  return (
    <Panel
      params={params}
      onChange={(next) => {
        props.changes.push(next);
        setParams(next);
      }}
    />
  );
}

/**
 * Mounts the generator's panel with its parameters in state, as the drawer keeps them, and every
 * change it hands over pushed onto `changes`. A new `key` mounts it afresh.
 */
export async function mountPanel(
  view: TestView,
  generator: WorksheetGenerator,
  initial: GeneratorParams,
  changes: GeneratorParams[],
  key: string = generator.code,
): Promise<void> {
  await view.render(<PanelHarness key={key} generator={generator} initial={initial} changes={changes} />);
}
