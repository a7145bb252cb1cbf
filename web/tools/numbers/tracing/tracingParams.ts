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
 * The most pages one copybook of custom text prints: far past any practice a parent sets, it only
 * stops a pasted book from making thousands of pages. The panel says where the text is cut.
 */
export const CUSTOM_PAGE_LIMIT = 100;
/** Characters per page: the panel offers 1 to 8; a saved record may hold more, up to this. */
export const TRACING_ROWS_MAX = 20;

export const tracingParamRules: ParamRules = {
  preset: { kind: 'enum', values: TRACING_PRESETS },
  // Generous in code units: whitespace and long characters still leave every character printed.
  customChars: { kind: 'text', maxLength: 40_000 },
  rows: { kind: 'int', min: 1, max: TRACING_ROWS_MAX },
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

/**
 * Code points no pencil traces: pictures (emoji), the marks that join or colour them, flag
 * letters. A copybook line of one would print empty.
 */
const UNTRACEABLE = /[\p{Extended_Pictographic}\p{Emoji_Modifier}\p{Regional_Indicator}\u200D\uFE0E\uFE0F\u20E3]/u;

/** The characters of a custom text: whitespace of every kind and pictures removed, repeats kept in order. */
export function customCharacters(text: string): string[] {
  return [...text].filter((ch) => ch.trim() !== '' && !UNTRACEABLE.test(ch));
}

/** The pictures (emoji) of a custom text that the copybook leaves out, each once, as typed. */
export function leftOutSymbols(text: string): string[] {
  const out = new Set<string>();
  for (const { segment } of new Intl.Segmenter(undefined, { granularity: 'grapheme' }).segment(text)) {
    if (UNTRACEABLE.test(segment)) out.add(segment);
  }
  return [...out];
}

/** The most characters of a custom text the sheet prints: `CUSTOM_PAGE_LIMIT` pages of them. */
export function customCharLimit(params: Pick<TracingParams, 'rows'>): number {
  return CUSTOM_PAGE_LIMIT * params.rows;
}

/** The characters to practise: a custom text's up to `customCharLimit`. */
export function tracingChars(raw: unknown): string[] {
  const params = readTracingParams(raw);
  if (params.preset === 'custom') return customCharacters(params.customChars).slice(0, customCharLimit(params));
  return [...tracingCharSets[params.preset]];
}

export function tracingPageCount(raw: unknown): number {
  const params = readTracingParams(raw);
  return Math.max(1, Math.ceil(tracingChars(params).length / params.rows));
}
