import type { GeneratorParams } from '../../../kit/generator';
import { sanitizeParams, type ParamRules } from '../../../kit/params';

/**
 * The typed reader of a sheet's parameters, derived from its one declaration (defaults + rules):
 * whatever a caller hands over comes back complete and in range, typed as the sheet's record.
 */
export function paramReader<T>(defaults: Readonly<GeneratorParams>, rules: ParamRules): (raw: unknown) => T {
  return (raw) => sanitizeParams(raw, defaults, rules) as unknown as T;
}

/** list[floor(random() × length)]: one draw. */
export function pick<T>(random: () => number, list: readonly T[]): T {
  return list[Math.floor(random() * list.length)];
}
