import { declareDrillParams, DRILL_COMMON_DEFAULTS, DRILL_COMMON_RULES } from '../shared/drillParams';

export const compareQuantityParams = declareDrillParams(
  { ...DRILL_COMMON_DEFAULTS, mode: 'more' as string, rows: 5, maxCount: 7 },
  {
    ...DRILL_COMMON_RULES,
    mode: { kind: 'enum', values: ['more', 'less'] },
    rows: { kind: 'choice', values: [4, 5, 6] },
    maxCount: { kind: 'choice', values: [5, 7, 9] },
  },
);

export type CompareQuantityParams = ReturnType<typeof compareQuantityParams.read>;
