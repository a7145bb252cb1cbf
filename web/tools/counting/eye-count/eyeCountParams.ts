import { declareDrillParams, DRILL_COMMON_DEFAULTS, DRILL_COMMON_RULES } from '../shared/drillParams';

export const eyeCountParams = declareDrillParams(
  { ...DRILL_COMMON_DEFAULTS, rows: 8, maxCount: 7 },
  { ...DRILL_COMMON_RULES, rows: { kind: 'choice', values: [6, 8, 10] }, maxCount: { kind: 'choice', values: [5, 7, 9] } },
);

export type EyeCountParams = ReturnType<typeof eyeCountParams.read>;
