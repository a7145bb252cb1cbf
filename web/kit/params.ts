import type { GeneratorParams, ParamValue } from './generator';

// Saved parameters (history, favourites, topic items) are outside input: a record written by an
// older build, edited by hand or cut short must never give NaN, runaway page counts or a thrown
// error. Each generator describes its keys once; `sanitizeParams` brings any value into range
// and leaves every value the generator accepts exactly as it is.

export type ParamRule =
  /** An integer count or size: non-numbers take the default, fractions are cut, ends clamped. */
  | { kind: 'int'; min: number; max: number }
  /** The sheet's seed: any finite integer is kept (0 counts as 1 when drawing). */
  | { kind: 'seed' }
  /**
   * One of a fixed set of texts; anything else takes the default. `absent`, when given, is the
   * value of a record that lacks the key altogether (records written before the key existed).
   */
  | { kind: 'enum'; values: readonly string[]; absent?: string }
  /** One of a fixed set of numbers (sizes, per-page counts); anything else takes the default. */
  | { kind: 'oneOf'; values: readonly number[] }
  | { kind: 'bool' }
  /** Free text, cut to a length (UTF-16 code units, as the panel cuts it). */
  | { kind: 'text'; maxLength: number }
  /** A list of texts from a fixed set, each at most once, in the given order. */
  | { kind: 'enumList'; values: readonly string[]; minLength: number };

export type ParamRules = Readonly<Record<string, ParamRule>>;

/** Largest magnitude kept for a seed: well inside exact integer arithmetic of every seed mix. */
const SEED_LIMIT = 2 ** 31;

/**
 * A complete, safe parameter object: the defaults, overlaid with each usable value of `raw`.
 * Keys without a rule are kept when they hold plain JSON values (answer flags the drawer adds).
 */
export function sanitizeParams(raw: unknown, defaults: Readonly<GeneratorParams>, rules: ParamRules): GeneratorParams {
  const source = isRecord(raw) ? raw : {};
  const out: GeneratorParams = {};
  for (const [key, value] of Object.entries(defaults)) out[key] = copyValue(value);
  for (const [key, value] of Object.entries(source)) {
    if (key in rules || isUnsafeKey(key)) continue;
    if (isPlainValue(value)) out[key] = copyValue(value);
  }
  for (const [key, rule] of Object.entries(rules)) {
    const fallback = defaults[key];
    const value = Object.prototype.hasOwnProperty.call(source, key) ? source[key] : undefined;
    out[key] = applyRule(rule, value, fallback);
  }
  return out;
}

function applyRule(rule: ParamRule, value: unknown, fallback: ParamValue | undefined): ParamValue {
  switch (rule.kind) {
    case 'int': {
      const n = toNumber(value);
      const base = n === null ? toNumber(fallback) ?? rule.min : Math.trunc(n);
      return Math.min(rule.max, Math.max(rule.min, base));
    }
    case 'seed': {
      const n = toNumber(value);
      if (n === null) return toNumber(fallback) ?? 1;
      const whole = Math.trunc(n);
      return Math.abs(whole) > SEED_LIMIT ? ((whole % SEED_LIMIT) + SEED_LIMIT) % SEED_LIMIT : whole;
    }
    case 'enum':
      if (value === undefined && rule.absent !== undefined) return rule.absent;
      return typeof value === 'string' && rule.values.includes(value) ? value : String(fallback ?? rule.values[0]);
    case 'oneOf': {
      const n = toNumber(value);
      return n !== null && rule.values.includes(n) ? n : Number(fallback ?? rule.values[0]);
    }
    case 'bool':
      return typeof value === 'boolean' ? value : Boolean(fallback);
    case 'text':
      return typeof value === 'string' ? value.slice(0, rule.maxLength) : String(fallback ?? '');
    case 'enumList': {
      const fallbackList = Array.isArray(fallback) ? fallback.map(String) : [];
      if (!Array.isArray(value)) return fallbackList;
      const kept: string[] = [];
      for (const entry of value) {
        if (typeof entry === 'string' && rule.values.includes(entry) && !kept.includes(entry)) kept.push(entry);
      }
      return kept.length >= rule.minLength ? kept : fallbackList;
    }
  }
}

function toNumber(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value);
    return Number.isFinite(n) ? n : null;
  }
  return null;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function isUnsafeKey(key: string): boolean {
  return key === '__proto__' || key === 'constructor' || key === 'prototype';
}

function isPlainValue(value: unknown): value is ParamValue {
  const scalar = (v: unknown) =>
    typeof v === 'string' || typeof v === 'boolean' || (typeof v === 'number' && Number.isFinite(v));
  return scalar(value) || (Array.isArray(value) && value.every(scalar));
}

function copyValue(value: ParamValue): ParamValue {
  return Array.isArray(value) ? value.slice() : value;
}
