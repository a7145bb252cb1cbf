import { declareDrillParams, DRILL_COMMON_DEFAULTS, DRILL_COMMON_RULES } from '../shared/drillParams';

export const dotQuantityMatchParams = declareDrillParams(
  { ...DRILL_COMMON_DEFAULTS, rows: 5, maxCount: 6 },
  { ...DRILL_COMMON_RULES, rows: { kind: 'choice', values: [4, 5, 6] }, maxCount: { kind: 'choice', values: [6, 9] } },
);

export type DotQuantityMatchParams = ReturnType<typeof dotQuantityMatchParams.read>;
