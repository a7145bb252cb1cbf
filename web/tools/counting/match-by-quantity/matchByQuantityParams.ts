import { declareDrillParams, DRILL_COMMON_DEFAULTS, DRILL_COMMON_RULES } from '../shared/drillParams';

const declaration = declareDrillParams(
  { ...DRILL_COMMON_DEFAULTS, rows: 5, maxCount: 7 },
  { ...DRILL_COMMON_RULES, rows: { kind: 'choice', values: [4, 5, 6] }, maxCount: { kind: 'choice', values: [5, 7, 9] } },
);

export type MatchByQuantityParams = ReturnType<typeof declaration.read>;

/**
 * Every row needs a count of its own (the child matches equal quantities, and two rows of one
 * count would give two right answers), so a page has at most as many rows as there are counts:
 * 6 rows with counts up to 5 become 5 rows.
 */
export const matchByQuantityParams = {
  ...declaration,
  read(raw: unknown): MatchByQuantityParams {
    const params = declaration.read(raw);
    return { ...params, rows: Math.min(params.rows, params.maxCount) };
  },
};
