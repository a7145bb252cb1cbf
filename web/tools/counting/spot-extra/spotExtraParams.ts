import { declareDrillParams, DRILL_COMMON_DEFAULTS, DRILL_COMMON_RULES } from '../shared/drillParams';

export const spotExtraParams = declareDrillParams(
  { ...DRILL_COMMON_DEFAULTS, setSize: 5, rows: 4 },
  { ...DRILL_COMMON_RULES, setSize: { kind: 'choice', values: [4, 5, 6] }, rows: { kind: 'choice', values: [3, 4] } },
);

export type SpotExtraParams = ReturnType<typeof spotExtraParams.read>;
