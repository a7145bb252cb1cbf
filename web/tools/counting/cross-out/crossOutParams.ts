import { declareDrillParams, DRILL_COMMON_DEFAULTS, DRILL_COMMON_RULES } from '../shared/drillParams';

/** Grid sizes as columns × rows. */
export const CROSS_OUT_GRIDS = ['5x6', '6x7', '7x8'] as const;

export const crossOutParams = declareDrillParams(
  { ...DRILL_COMMON_DEFAULTS, grid: '6x7' as string, kinds: 4, targetKinds: 1 },
  {
    ...DRILL_COMMON_RULES,
    grid: { kind: 'enum', values: CROSS_OUT_GRIDS },
    kinds: { kind: 'choice', values: [3, 4, 5] },
    targetKinds: { kind: 'choice', values: [1, 2] },
  },
);

export type CrossOutParams = ReturnType<typeof crossOutParams.read>;

/** Columns and rows of a grid key; an unknown key reads as the default 6 × 7. */
export function crossOutGridSize(grid: string): { cols: number; rows: number } {
  switch (grid) {
    case '5x6':
      return { cols: 5, rows: 6 };
    case '7x8':
      return { cols: 7, rows: 8 };
    default:
      return { cols: 6, rows: 7 };
  }
}
