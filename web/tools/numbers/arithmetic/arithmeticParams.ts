import { kitEnvironment } from '../../../kit/environment';
import type { GeneratorParams } from '../../../kit/generator';
import { sanitizeParams, type ParamRules } from '../../../kit/params';
import { BLANK_MODES, OPERATIONS, type BlankMode, type Difficulty, type Operation } from './arithmeticTables';

export const arithmeticDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  difficulty: 'medium',
  ops: Object.freeze(['+', '-']) as Operation[],
  perPage: 20,
  pages: 5,
  withAnswer: false,
  blankMode: 'classic',
  childName: '',
  decorate: true,
  seed: 1,
});

/** The longest child's name the panel keeps (UTF-16 code units). */
export const CHILD_NAME_LIMIT = 12;
export const PER_PAGE_MIN = 10;
export const PER_PAGE_MAX = 30;
export const PAGES_MAX = 20;

/**
 * Safe ranges for saved parameters. The panel offers 10-30 problems per page; fewer still make a
 * readable page, so only counts below 1 are raised. Pages stop at the panel's 20.
 */
export const arithmeticParamRules: ParamRules = {
  difficulty: { kind: 'enum', values: ['easy', 'medium', 'hard'] },
  ops: { kind: 'enumList', values: OPERATIONS, minLength: 0 },
  perPage: { kind: 'int', min: 1, max: PER_PAGE_MAX },
  pages: { kind: 'int', min: 1, max: PAGES_MAX },
  withAnswer: { kind: 'bool' },
  blankMode: { kind: 'enum', values: BLANK_MODES },
  childName: { kind: 'text', maxLength: CHILD_NAME_LIMIT },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface ArithmeticParams {
  difficulty: Difficulty;
  ops: Operation[];
  perPage: number;
  pages: number;
  withAnswer: boolean;
  blankMode: BlankMode;
  childName: string;
  decorate: boolean;
  seed: number;
}

/** Typed, in-range parameters from anything a caller hands over. */
export function readArithmeticParams(raw: unknown): ArithmeticParams {
  const p = sanitizeParams(raw, arithmeticDefaultParams, arithmeticParamRules);
  return {
    difficulty: p.difficulty as Difficulty,
    ops: p.ops as Operation[],
    perPage: p.perPage as number,
    pages: p.pages as number,
    withAnswer: p.withAnswer as boolean,
    blankMode: p.blankMode as BlankMode,
    childName: p.childName as string,
    decorate: p.decorate as boolean,
    seed: p.seed as number,
  };
}

/** Today's local date as 2026.01.05: the one clock reading of any sheet. */
export function formatDotDate(): string {
  const now = kitEnvironment.now();
  const two = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}.${two(now.getMonth() + 1)}.${two(now.getDate())}`;
}
