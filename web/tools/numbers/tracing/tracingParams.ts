import type { GeneratorParams } from '../../../kit/generator';
import { sanitizeParams, type ParamRules } from '../../../kit/params';
import { TRACING_PRESETS, tracingCharSets, type TracingPreset } from './tracingTables';

export const tracingDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  preset: 'hanzi',
  customChars: '',
  rows: 5,
  cols: 6,
  seed: 1,
});

/**
 * The most characters one copybook prints. A pasted article would otherwise make hundreds of
 * pages and hold the preview up for seconds; the panel says where the text is cut.
 */
export const CUSTOM_CHAR_LIMIT = 200;

export const tracingParamRules: ParamRules = {
  preset: { kind: 'enum', values: TRACING_PRESETS },
  // Generous in code units: whitespace and long characters still leave the 200 characters.
  customChars: { kind: 'text', maxLength: 4000 },
  rows: { kind: 'int', min: 1, max: 8 },
  linesPerChar: { kind: 'int', min: 1, max: 3 },
  cols: { kind: 'int', min: 1, max: 10 },
  seed: { kind: 'seed' },
};

export interface TracingParams {
  preset: TracingPreset;
  customChars: string;
  rows: number;
  linesPerChar: number;
  cols: number;
  seed: number;
}

export function readTracingParams(raw: unknown): TracingParams {
  const p = sanitizeParams(raw, tracingDefaultParams, tracingParamRules);
  return {
    preset: p.preset as TracingPreset,
    customChars: p.customChars as string,
    rows: p.rows as number,
    linesPerChar: p.linesPerChar as number,
    cols: p.cols as number,
    seed: p.seed as number,
  };
}

/** The characters of a custom text: whitespace of every kind removed, repeats kept in order. */
export function customCharacters(text: string): string[] {
  return [...text].filter((ch) => ch.trim() !== '');
}

/** The characters to practise, at most `CUSTOM_CHAR_LIMIT` of a custom text. */
export function tracingChars(raw: unknown): string[] {
  const params = readTracingParams(raw);
  if (params.preset === 'custom') return customCharacters(params.customChars).slice(0, CUSTOM_CHAR_LIMIT);
  return [...tracingCharSets[params.preset]];
}

export function tracingPageCount(raw: unknown): number {
  const params = readTracingParams(raw);
  return Math.max(1, Math.ceil(tracingChars(params).length / params.rows));
}
