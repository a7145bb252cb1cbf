import { effectiveSeed } from '../../../kit/random';
import { answerParam, declareParams, decorateParam, seedParam, topicParam } from '../shared/params';
import { patternPageCount, type PatternSettings, type PatternType } from './patternRows';
import { patternTopics } from './patternTopics';

export const patternParams = declareParams({
  topic: topicParam(patternTopics.map((t) => t.key)),
  patternType: { value: 'AB', rule: { kind: 'enum', values: ['AB', 'ABC', 'AABB'] } },
  rows: { value: 5, rule: { kind: 'int', min: 1, max: 8 } },
  // A row needs one cycle at least; more than a dozen would shrink the pictures to specks.
  cycles: { value: 5, rule: { kind: 'int', min: 1, max: 12 } },
  count: { value: 4, rule: { kind: 'int', min: 1, max: 50 } },
  withAnswer: answerParam,
  decorate: decorateParam(true),
  seed: seedParam,
});

export function readPatternParams(raw: unknown): PatternSettings & { withAnswer: boolean; decorate: boolean } {
  const p = patternParams.read(raw);
  return { ...p, patternType: p.patternType as PatternType, seed: effectiveSeed(p.seed) };
}

export function patternPageCountOf(raw: unknown): number {
  return patternPageCount(readPatternParams(raw));
}
