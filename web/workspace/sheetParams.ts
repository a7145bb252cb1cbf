// Seeds, answer copies, dates and page counts of the sheet in the drawer.

import type { GeneratorParams, WorksheetGenerator } from '../kit/generator';

/** A fresh seed from the clock: its low 16 bits, never 0 (range 1 to 65535). */
export function newSeed(nowMs: number = Date.now()): number {
  return (nowMs & 0xffff) || 1;
}

function isParamsObject(value: unknown): value is GeneratorParams {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** A copy with a fresh seed when the parameters have a `seed` key (whatever its value); else unchanged. */
export function reseedParams<T>(params: T, nowMs: number = Date.now()): T {
  if (!isParamsObject(params) || !Object.hasOwn(params, 'seed')) return params;
  return { ...params, seed: newSeed(nowMs) };
}

/** Whether the parameters carry a numeric seed, which is what "换一组" changes. */
export function hasNumericSeed(params: unknown): boolean {
  return isParamsObject(params) && typeof params.seed === 'number';
}

/** The parameters of the answer version: the generator's answer flag set, everything else alike. */
export function answerParams<T>(generator: Pick<WorksheetGenerator, 'answerKey'>, params: T): T {
  if (!generator.answerKey || !isParamsObject(params)) return params;
  return { ...params, [generator.answerKey]: true };
}

/** Whether the parameters themselves turn on the generator's answer version. */
export function isAnswerVersion(generator: Pick<WorksheetGenerator, 'answerKey'>, params: unknown): boolean {
  return Boolean(generator.answerKey) && isParamsObject(params) && params[generator.answerKey!] === true;
}

/** Today's local date as YYYY-MM-DD, as stamped beside the child's name. */
export function localDateString(date: Date = new Date()): string {
  const year = String(date.getFullYear()).padStart(4, '0');
  const month = String(date.getMonth() + 1).padStart(2, '0');
  const day = String(date.getDate()).padStart(2, '0');
  return `${year}-${month}-${day}`;
}

/**
 * The number of pages the drawer pages through: at least 1. A count that is not a finite
 * number, or a generator that throws on odd parameters, leaves the drawer on one page rather
 * than breaking it.
 */
export function drawerPageCount(generator: WorksheetGenerator | null, params: GeneratorParams | null): number {
  if (!generator || !params) return 1;
  try {
    const count = generator.getPageCount(params);
    return Number.isFinite(count) ? Math.max(1, Math.floor(count)) : 1;
  } catch (error) {
    console.warn(`[drawer] page_count_failed code=${generator.code}`, error);
    return 1;
  }
}
