import type { GeneratorParams, WorksheetGenerator } from './generator';
import { sanitizeParams, type ParamRules } from './params';

/** One registered kind of sheet with the safe ranges of its parameters, used on anything read from a record. */
export type GeneratorEntry = readonly [WorksheetGenerator, ParamRules];

export interface GeneratorRegistry {
  readonly generatorRegistry: ReadonlyMap<string, WorksheetGenerator>;
  /** The generator registered under exactly this code, or null. */
  findGenerator(code: unknown): WorksheetGenerator | null;
  hasGenerator(code: unknown): boolean;
  /**
   * Parameters from outside (history, favourites, topic items, a hand-made file) brought into the
   * generator's safe range over its defaults; values the generator accepts come through unchanged.
   * Null when no generator has this code.
   */
  normalizeParams(code: unknown, raw: unknown): GeneratorParams | null;
}

/**
 * The lookups over a list of generators. The list itself belongs to the tools (web/tools/index.ts):
 * the kit only knows how to look things up in it.
 */
export function buildGeneratorRegistry(entries: ReadonlyArray<GeneratorEntry>): GeneratorRegistry {
  const generatorRegistry: ReadonlyMap<string, WorksheetGenerator> = new Map(
    entries.map(([generator]) => [generator.code, generator]),
  );
  const rulesByCode: ReadonlyMap<string, ParamRules> = new Map(entries.map(([generator, rules]) => [generator.code, rules]));

  function findGenerator(code: unknown): WorksheetGenerator | null {
    return typeof code === 'string' ? generatorRegistry.get(code) ?? null : null;
  }

  return {
    generatorRegistry,
    findGenerator,
    hasGenerator: (code) => findGenerator(code) !== null,
    normalizeParams(code, raw) {
      const generator = findGenerator(code);
      const rules = generator ? rulesByCode.get(generator.code) : undefined;
      if (!generator || !rules) return null;
      return sanitizeParams(raw, generator.defaultParams, rules);
    },
  };
}
