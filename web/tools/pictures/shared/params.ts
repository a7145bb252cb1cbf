import type { GeneratorParams, ParamValue } from '../../../kit/generator';
import { sanitizeParams, type ParamRule, type ParamRules } from '../../../kit/params';

// Each picture sheet declares its parameters once (default and safe range); the defaults, the
// rules for saved records and the typed reader all come from that one declaration.

export interface ParamDeclaration<T extends ParamValue = ParamValue> {
  value: T;
  rule: ParamRule;
}

type Widen<T> = T extends string ? string : T extends number ? number : T extends boolean ? boolean : T;

export interface DeclaredParams<D extends Record<string, ParamDeclaration>> {
  defaults: Readonly<GeneratorParams>;
  rules: ParamRules;
  /** Typed, in-range parameters from anything a caller hands over. */
  read(raw: unknown): { [K in keyof D]: Widen<D[K]['value']> };
}

export function declareParams<D extends Record<string, ParamDeclaration>>(declaration: D): DeclaredParams<D> {
  const defaults = Object.freeze(Object.fromEntries(Object.entries(declaration).map(([key, d]) => [key, d.value]))) as GeneratorParams;
  const rules: ParamRules = Object.freeze(Object.fromEntries(Object.entries(declaration).map(([key, d]) => [key, d.rule])));
  return {
    defaults,
    rules,
    read: (raw) => sanitizeParams(raw, defaults, rules) as { [K in keyof D]: Widen<D[K]['value']> },
  };
}

export const seedParam = { value: 1, rule: { kind: 'seed' } } as const satisfies ParamDeclaration;
export const decorateParam = (value: boolean) => ({ value, rule: { kind: 'bool' } }) as const satisfies ParamDeclaration;
export const answerParam = { value: false, rule: { kind: 'bool' } } as const satisfies ParamDeclaration;

/** A topic key from a table, or "random"; anything else draws like "random". */
export function topicParam(keys: readonly string[]) {
  return { value: 'random', rule: { kind: 'enum', values: ['random', ...keys] } } as const satisfies ParamDeclaration;
}
