import { effectiveSeed, seededRandom, type RandomStream } from '../../../kit/random';
import { arithmeticDifficulties, type BlankMode, type Operation } from './arithmeticTables';
import type { ArithmeticParams } from './arithmeticParams';

export interface ArithmeticProblem {
  a: number;
  op: Operation;
  b: number;
  ans: number;
  /** Which of the three numbers is the box. */
  blank: 'result' | 'right' | 'left';
}

/**
 * One problem: three draws in classic mode, four in mixed mode. The operation is drawn even when
 * there is only one, so the stream stays in step whatever the ticked operations.
 */
export function makeProblem(random: RandomStream, max: number, ops: readonly Operation[], blankMode: BlankMode): ArithmeticProblem {
  const op = ops[Math.floor(random() * ops.length)];
  let a: number;
  let b: number;
  let ans: number;
  if (op === '+') {
    a = Math.floor(random() * (max + 1));
    b = Math.floor(random() * (max - a + 1));
    ans = a + b;
  } else if (op === '-') {
    a = Math.floor(random() * (max + 1));
    b = Math.floor(random() * (a + 1));
    ans = a - b;
  } else {
    const c = Math.min(9, max);
    a = 1 + Math.floor(random() * c);
    b = 1 + Math.floor(random() * c);
    ans = a * b;
  }
  let blank: ArithmeticProblem['blank'] = 'result';
  if (blankMode === 'mixed') {
    const r = random();
    blank = r < 0.5 ? 'result' : r < 0.75 ? 'right' : 'left';
  }
  return { a, op, b, ans, blank };
}

/** Every page's problems from one stream, page by page: more pages never change earlier ones. */
export function makeProblemPages(params: ArithmeticParams): ArithmeticProblem[][] {
  const random = seededRandom(effectiveSeed(params.seed));
  const max = (arithmeticDifficulties.find((row) => row.key === params.difficulty) ?? arithmeticDifficulties[1]).max;
  const ops: readonly Operation[] = params.ops.length > 0 ? params.ops : ['+'];
  const pages: ArithmeticProblem[][] = [];
  for (let p = 0; p < params.pages; p++) {
    const problems: ArithmeticProblem[] = [];
    for (let k = 0; k < params.perPage; k++) problems.push(makeProblem(random, max, ops, params.blankMode));
    pages.push(problems);
  }
  return pages;
}
