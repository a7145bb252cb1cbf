import { effectiveSeed } from '../../../kit/random';
import { answerParam, declareParams, decorateParam, seedParam, topicParam } from '../shared/params';
import { matchingPageCount, type MatchingMode, type MatchingSettings } from './matchingModel';
import { matchingTopics } from './matchingTopics';

export const matchingParams = declareParams({
  topic: topicParam(matchingTopics.map((t) => t.key)),
  pairs: { value: 5, rule: { kind: 'int', min: 1, max: 8 } },
  count: { value: 4, rule: { kind: 'int', min: 1, max: 50 } },
  mode: { value: 'same', rule: { kind: 'enum', values: ['same', 'shadow'] } },
  withAnswer: answerParam,
  decorate: decorateParam(true),
  seed: seedParam,
});

export function readMatchingParams(raw: unknown): MatchingSettings & { withAnswer: boolean; decorate: boolean } {
  const p = matchingParams.read(raw);
  return { ...p, mode: p.mode as MatchingMode, seed: effectiveSeed(p.seed) };
}

export function matchingPageCountOf(raw: unknown): number {
  return matchingPageCount(readMatchingParams(raw));
}
