import { effectiveSeed } from '../../../kit/random';
import { answerParam, declareParams, decorateParam, seedParam, topicParam } from '../shared/params';
import { peekabooPageCount, type PeekabooSettings } from './peekabooModel';
import { peekabooTopics } from './peekabooTopics';

export const peekabooParams = declareParams({
  topic: topicParam(peekabooTopics.map((t) => t.key)),
  pairs: { value: 6, rule: { kind: 'int', min: 1, max: 8 } },
  count: { value: 4, rule: { kind: 'int', min: 1, max: 200 } },
  withAnswer: answerParam,
  decorate: decorateParam(true),
  seed: seedParam,
});

export function readPeekabooParams(raw: unknown): PeekabooSettings & { withAnswer: boolean; decorate: boolean } {
  const p = peekabooParams.read(raw);
  return { ...p, seed: effectiveSeed(p.seed) };
}

export function peekabooPageCountOf(raw: unknown): number {
  return peekabooPageCount(readPeekabooParams(raw));
}
