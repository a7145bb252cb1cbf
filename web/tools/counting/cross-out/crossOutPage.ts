import { pickCountTopic, type TopicTheme } from '../../../catalogue/countPools';
import { effectiveSeed, seededRandom, shuffleList } from '../../../kit/random';
import { poolRows } from '../shared/pageItems';
import { crossOutGridSize, type CrossOutParams } from './crossOutParams';

export interface CrossOutPage {
  theme: TopicTheme;
  /** One picture per kind; kinds 0 .. targetKinds − 1 are the ones to strike out. */
  slugs: string[];
  /** Kind index of every cell, top row first. */
  grid: number[][];
  cols: number;
  rows: number;
  targetKinds: number;
}

export function crossOutPageCount(params: CrossOutParams): number {
  return Math.max(1, params.count);
}

/** The panel's limit: pages whose kinds the first page's topic fills without repeats. */
export function crossOutPageLimit(params: CrossOutParams): number {
  const pool = pickCountTopic(effectiveSeed(params.seed) * 7919, params.topic).pool;
  return Math.max(1, Math.ceil(pool.length / params.kinds));
}

/** Cells showing a target: about a third with one target kind, half with two. */
export function targetCellCount(cells: number, targetKinds: number): number {
  return Math.round(cells * (targetKinds === 2 ? 0.5 : 0.36));
}

/** Page e: a grid of a few kinds of pictures, the targets spread among the others. */
export function crossOutPage(params: CrossOutParams, e: number): CrossOutPage {
  const s = effectiveSeed(params.seed);
  const t = s * 7919 + e * 131;
  const random = seededRandom(t);
  const theme = pickCountTopic(t * 37 + e * 101, params.topic);
  const [slugs] = poolRows(theme.pool, params.kinds, 1, e, s * 7919);
  const { cols, rows } = crossOutGridSize(params.grid);
  const cells = cols * rows;
  const targets = targetCellCount(cells, params.targetKinds);
  const others = params.kinds - params.targetKinds;
  const kinds = [
    ...Array.from({ length: targets }, (_, i) => i % params.targetKinds),
    ...Array.from({ length: cells - targets }, (_, i) => params.targetKinds + (i % others)),
  ];
  const shuffled = shuffleList(kinds, random);
  const grid = Array.from({ length: rows }, (_, r) => shuffled.slice(r * cols, (r + 1) * cols));
  return { theme, slugs, grid, cols, rows, targetKinds: params.targetKinds };
}
