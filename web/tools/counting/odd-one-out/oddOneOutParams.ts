import { declareDrillParams, DRILL_COMMON_DEFAULTS, DRILL_COMMON_RULES } from '../shared/drillParams';

export const oddOneOutParams = declareDrillParams(
  { ...DRILL_COMMON_DEFAULTS, groupSize: 6, rows: 5 },
  { ...DRILL_COMMON_RULES, groupSize: { kind: 'choice', values: [5, 6] }, rows: { kind: 'choice', values: [4, 5, 6] } },
);

export type OddOneOutParams = ReturnType<typeof oddOneOutParams.read>;
