// Where the drawer's parameters start: fresh defaults with a new seed, or the parameters saved
// with a history or favourite record. A saved record is outside input: it is laid over the
// generator's defaults and brought into the generator's safe range before anything counts or
// draws pages, keeping every value the generator accepts exactly as saved (so the saved sheet
// comes out the same).

import type { GeneratorParams, WorksheetGenerator } from '../kit/generator';
import { PREPARED_SHEET_KEEP_MS, prepareSheet } from '../kit/preparedSheet';
import { findGenerator, normalizeParams } from '../tools';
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

// The fresh parameters of the template last pointed at, chosen then (seed included) so that the
// sheet made ahead for them is the one the drawer opening on a click asks for.
let pointedAt: { code: string; params: GeneratorParams; at: number } | null = null;

/**
 * Chooses the fresh parameters a drawer for this template would start with and starts making
 * their sheet, for a template the parent points at or moves the focus to.
 */
export function prepareDrawer(code: string, nowMs: number = Date.now()): void {
  const generator = findGenerator(code);
  if (!generator) return;
  if (!pointedAt || pointedAt.code !== code || nowMs - pointedAt.at >= PREPARED_SHEET_KEEP_MS) {
    pointedAt = { code, params: freshParams(generator, nowMs), at: nowMs };
  }
  prepareSheet(generator.generatePdf, pointedAt.params);
}

/** The fresh parameters chosen when this template was pointed at a moment ago, handed out once. */
function pointedAtParams(generator: WorksheetGenerator, nowMs: number): GeneratorParams | null {
  const chosen = pointedAt;
  if (!chosen || chosen.code !== generator.code || nowMs - chosen.at >= PREPARED_SHEET_KEEP_MS) return null;
  pointedAt = null;
  return chosen.params;
}

/** The fresh parameters of a drawer opening on a template: those chosen when it was pointed at, if just now. */
export function openingParams(generator: WorksheetGenerator, nowMs: number = Date.now()): GeneratorParams {
  return pointedAtParams(generator, nowMs) ?? freshParams(generator, nowMs);
}

export function drawerStartParams(
  generator: WorksheetGenerator,
  initialParams: unknown,
  nowMs: number = Date.now(),
): DrawerStart {
  if (initialParams === undefined || initialParams === null) {
    return { params: openingParams(generator, nowMs), unreadable: false };
  }
  const safe = isParamsObject(initialParams) ? normalizeParams(generator.code, initialParams) : null;
  if (!safe) {
    console.warn(`[drawer] saved_params_unreadable code=${generator.code}`);
    return { params: freshParams(generator, nowMs), unreadable: true };
  }
  return { params: safe, unreadable: false };
}
