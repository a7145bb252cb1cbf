import { COUNT_LIMIT, declareDrillParams } from '../shared/drillParams';
import { hiderThemeKeys } from './whoHidItTables';

export const whoHidItParams = declareDrillParams(
  { topic: 'random' as string, count: 2, withAnswer: false as boolean, decorate: true as boolean, seed: 1 },
  {
    topic: { kind: 'enum', values: ['random', ...hiderThemeKeys] },
    count: { kind: 'int', min: 1, max: COUNT_LIMIT },
    withAnswer: { kind: 'bool' },
    decorate: { kind: 'bool' },
    seed: { kind: 'seed' },
  },
);

export type WhoHidItParams = ReturnType<typeof whoHidItParams.read>;
