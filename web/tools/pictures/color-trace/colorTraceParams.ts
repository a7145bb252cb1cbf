import { effectiveSeed } from '../../../kit/random';
import { declareParams, decorateParam, seedParam, topicParam } from '../shared/params';
import { colorTracePageCount } from './colorTracePages';
import { colorTraceTopics } from './colorTraceTables';

export const colorTraceParams = declareParams({
  topic: topicParam(colorTraceTopics.map((t) => t.key)),
  count: { value: 6, rule: { kind: 'int', min: 1, max: 30 } },
  showReference: { value: true, rule: { kind: 'bool' } },
  decorate: decorateParam(false),
  seed: seedParam,
});

export function readColorTraceParams(raw: unknown) {
  const p = colorTraceParams.read(raw);
  return { ...p, seed: effectiveSeed(p.seed) };
}

export function colorTracePageCountOf(raw: unknown): number {
  const p = readColorTraceParams(raw);
  return colorTracePageCount(p.topic, p.count);
}
