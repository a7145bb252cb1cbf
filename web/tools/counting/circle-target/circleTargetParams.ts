import { declareDrillParams, DRILL_COMMON_DEFAULTS, DRILL_COMMON_RULES } from '../shared/drillParams';

export const circleTargetParams = declareDrillParams(
  { ...DRILL_COMMON_DEFAULTS, groupsPerPage: 4 },
  { ...DRILL_COMMON_RULES, groupsPerPage: { kind: 'choice', values: [2, 4, 6] } },
);

export type CircleTargetParams = ReturnType<typeof circleTargetParams.read>;

/** Targets and distractors per group, by groups on a page. */
export const GROUP_SIZES: Readonly<Record<number, { target: number; distract: number }>> = {
  2: { target: 5, distract: 5 },
  4: { target: 4, distract: 4 },
  6: { target: 3, distract: 3 },
};

export function groupSizes(groupsPerPage: number): { target: number; distract: number } {
  return GROUP_SIZES[groupsPerPage] ?? GROUP_SIZES[4];
}
