// Where the drawer's parameters start: fresh defaults with a new seed, or the parameters saved
// with a history or favourite record. A saved record is outside input: it is laid over the
// generator's defaults and brought into the generator's safe range before anything counts or
// draws pages, keeping every value the generator accepts exactly as saved (so the saved sheet
// comes out the same).

import type { GeneratorParams, WorksheetGenerator } from '../kit/generator';
import { normalizeParams } from '../tools';
import { parseParamsSnapshot } from '../shell/templates/savedParams';
import { reseedParams } from './sheetParams';

export const UNREADABLE_RECORD_MESSAGE = '记录里的参数无法读取，已改用默认参数';

/** The drawer's messages stand above its backdrop, its panel and the printer picker. */
export const DRAWER_MESSAGE_LAYER = 100;

/**
 * The parameters saved with a history or favourite record, for a drawer about to open: none
 * when the record saved none (the drawer starts fresh), and flagged unreadable when it saved a
 * text that is no parameter object, so the user learns why the sheet starts from the defaults.
 */
export function savedRecordParams(text: string | null | undefined): { params?: GeneratorParams; unreadable: boolean } {
  const params = parseParamsSnapshot(text);
  if (params) return { params, unreadable: false };
  return { unreadable: typeof text === 'string' && text.trim() !== '' };
}

export interface DrawerStart {
  params: GeneratorParams;
  /** The record held something other than a parameter object; the user is told so. */
  unreadable: boolean;
}

function isParamsObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function freshParams(generator: WorksheetGenerator, nowMs: number = Date.now()): GeneratorParams {
  return reseedParams({ ...generator.defaultParams }, nowMs);
}

export function drawerStartParams(
  generator: WorksheetGenerator,
  initialParams: unknown,
  nowMs: number = Date.now(),
): DrawerStart {
  if (initialParams === undefined || initialParams === null) {
    return { params: freshParams(generator, nowMs), unreadable: false };
  }
  const safe = isParamsObject(initialParams) ? normalizeParams(generator.code, initialParams) : null;
  if (!safe) {
    console.warn(`[drawer] saved_params_unreadable code=${generator.code}`);
    return { params: freshParams(generator, nowMs), unreadable: true };
  }
  return { params: safe, unreadable: false };
}
