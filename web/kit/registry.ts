import { arithmeticGenerator, arithmeticParamRules } from '../tools/numbers/arithmetic';
import type { GeneratorParams, WorksheetGenerator } from './generator';
import { sanitizeParams, type ParamRules } from './params';

// Every generator of this build, in registry order (the catalogue's order of kinds of sheet).
// A template whose code has no entry here is shown as "in development" by its callers.
// Each entry carries the safe ranges of its parameters, used on anything read from a record.
const entries: ReadonlyArray<readonly [WorksheetGenerator, ParamRules]> = [[arithmeticGenerator, arithmeticParamRules]];

export const generatorRegistry: ReadonlyMap<string, WorksheetGenerator> = new Map(
  entries.map(([generator]) => [generator.code, generator]),
);

const rulesByCode: ReadonlyMap<string, ParamRules> = new Map(entries.map(([generator, rules]) => [generator.code, rules]));

/** The generator registered under exactly this code, or null. */
export function findGenerator(code: unknown): WorksheetGenerator | null {
  return typeof code === 'string' ? generatorRegistry.get(code) ?? null : null;
}

export function hasGenerator(code: unknown): boolean {
  return findGenerator(code) !== null;
}

/**
 * Parameters from outside (history, favourites, topic items, a hand-made file) brought into the
 * generator's safe range over its defaults; values the generator accepts come through unchanged.
 * Null when no generator has this code.
 */
export function normalizeParams(code: unknown, raw: unknown): GeneratorParams | null {
  const generator = findGenerator(code);
  const rules = generator ? rulesByCode.get(generator.code) : undefined;
  if (!generator || !rules) return null;
  return sanitizeParams(raw, generator.defaultParams, rules);
}
