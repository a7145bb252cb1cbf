import { effectiveSeed } from '../../../kit/random';
import { declareParams, decorateParam, seedParam, topicParam } from '../shared/params';
import { cutoutPageCount, type CutoutSettings, type DashStyle } from './cutoutModel';
import { cutoutTopics } from './cutoutTopics';

export const cutoutParams = declareParams({
  topic: topicParam(cutoutTopics.map((t) => t.key)),
  perPage: { value: 4, rule: { kind: 'int', min: 2, max: 6 } },
  count: { value: 3, rule: { kind: 'int', min: 1, max: 50 } },
  dashStyle: { value: 'regular', rule: { kind: 'enum', values: ['regular', 'dense'] } },
  showScissors: { value: true, rule: { kind: 'bool' } },
  decorate: decorateParam(true),
  seed: seedParam,
});

export function readCutoutParams(raw: unknown): CutoutSettings & { dashStyle: DashStyle; showScissors: boolean; decorate: boolean } {
  const p = cutoutParams.read(raw);
  // The grids are laid out for 2, 4 or 6 stickers: an odd saved count takes the next smaller one.
  const perPage = p.perPage >= 6 ? 6 : p.perPage >= 4 ? 4 : 2;
  return { ...p, perPage, dashStyle: p.dashStyle as DashStyle, seed: effectiveSeed(p.seed) };
}

export function cutoutPageCountOf(raw: unknown): number {
  return cutoutPageCount(readCutoutParams(raw));
}
