import { countTopicKeys, RANDOM_TOPIC } from '../../../catalogue/countPools';
import type { GeneratorParams } from '../../../kit/generator';
import { sanitizeParams, type ParamRule, type ParamRules } from '../../../kit/params';

// Parameters of the counting and attention sheets, declared once: defaults and safe ranges, with
// the typed reader derived from them.

/** "random" or one of the 29 counting topics; anything else from a saved record becomes "random". */
export const countTopicRule: ParamRule = { kind: 'enum', values: [RANDOM_TOPIC, ...countTopicKeys] };

/**
 * Pages a saved record may ask for. The panels' own limits stay below it (the largest, a dot
 * match over every topic's pictures at 4 rows, is 247); beyond it a record is runaway input.
 */
export const COUNT_LIMIT = 250;
export const countRule: ParamRule = { kind: 'int', min: 1, max: COUNT_LIMIT };

/** One of a fixed set of numbers: beyond the ends it is clamped, between two choices it takes the default. */
export interface ChoiceRule {
  kind: 'choice';
  values: readonly number[];
}

export type DrillParamRule = ParamRule | ChoiceRule;

/** A generator's parameters: the defaults, the rules, and the typed reader for anything from outside. */
export interface DrillParamsDeclaration<T extends GeneratorParams> {
  defaults: Readonly<T>;
  rules: ParamRules;
  read(raw: unknown): T;
}

/**
 * Declares a sheet's parameters. Numeric choices ("4, 5 or 6 rows") always end as one of the offered
 * values, so a saved record cannot give a layout no panel offers.
 */
export function declareDrillParams<T extends GeneratorParams>(
  defaults: T,
  rules: Readonly<Record<keyof T & string, DrillParamRule>>,
): DrillParamsDeclaration<T> {
  const frozen = Object.freeze({ ...defaults });
  const kitRules: Record<string, ParamRule> = {};
  const choices: [string, readonly number[]][] = [];
  for (const [key, rule] of Object.entries(rules) as [string, DrillParamRule][]) {
    if (rule.kind === 'choice') {
      kitRules[key] = { kind: 'int', min: Math.min(...rule.values), max: Math.max(...rule.values) };
      choices.push([key, rule.values]);
    } else {
      kitRules[key] = rule;
    }
  }
  return {
    defaults: frozen,
    rules: kitRules,
    read(raw) {
      const params = sanitizeParams(raw, frozen, kitRules);
      for (const [key, values] of choices) {
        if (!values.includes(params[key] as number)) params[key] = frozen[key];
      }
      return params as T;
    },
  };
}

/** The keys every counting sheet shares, with their defaults and rules. */
export const DRILL_COMMON_DEFAULTS: { topic: string; count: number; withAnswer: boolean; decorate: boolean; seed: number } = {
  topic: 'random',
  count: 4,
  withAnswer: false,
  decorate: true,
  seed: 1,
};
export const DRILL_COMMON_RULES = {
  topic: countTopicRule,
  count: countRule,
  withAnswer: { kind: 'bool' },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
} as const satisfies Record<string, DrillParamRule>;
