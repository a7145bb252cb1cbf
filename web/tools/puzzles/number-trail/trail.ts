import { effectiveSeed, pickBySeed, seededRandom, shuffleList, type RandomStream } from '../../../kit/random';
import type { NumberTrailParams } from './numberTrailParams';
import { numberTrailTopics, type TrailTopic } from './numberTrailTopics';

export interface TrailPage {
  theme: TrailTopic;
  /** The pictures in the order the child joins them. */
  legend: string[];
  boardSeeds: number[];
}

export function makeTrailPage(params: NumberTrailParams, page: number): TrailPage {
  const t = effectiveSeed(params.seed) * 7919 + page * 131;
  const random = seededRandom(t);
  const theme =
    params.topic === 'random'
      ? pickBySeed(t * 37 + page * 101, numberTrailTopics)
      : (numberTrailTopics.find((row) => row.key === params.topic) ?? numberTrailTopics[0]);
  const legend = shuffleList(theme.pool, random).slice(0, params.trailLength);
  const boardSeeds = Array.from({ length: params.boards }, (_, k) => t * 1009 + k * 37 + 17);
  return { theme, legend, boardSeeds };
}

export interface Box {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** n points spread over a jittered grid of the box, in a shuffled order. */
export function scatterPoints(box: Box, size: number, n: number, random: RandomStream): Array<[number, number]> {
  const aspect = box.w / Math.max(1, box.h);
  let columns = Math.max(1, Math.round(Math.sqrt(n * aspect)));
  const rows = Math.max(1, Math.ceil(n / columns));
  while (columns * rows < n) columns++;
  const cw = box.w / columns;
  const ch = box.h / rows;
  const jx = Math.max(0, (cw - size) / 2) * 0.85;
  const jy = Math.max(0, (ch - size) / 2) * 0.85;
  const points: Array<[number, number]> = [];
  for (let row = 0; row < rows; row++) {
    for (let column = 0; column < columns; column++) {
      const x = box.x + (column + 0.5) * cw + (random() - 0.5) * 2 * jx;
      const y = box.y + (row + 0.5) * ch + (random() - 0.5) * 2 * jy;
      points.push([x, y]);
    }
  }
  return shuffleList(points, random).slice(0, n);
}

/** The boards' area and the side of their pictures. */
export function trailBoardGeometry(boards: number, trailLength: number) {
  const columns = boards === 9 ? 3 : 2;
  const rows = boards / columns;
  const cellWidth = 475 / columns;
  const cellHeight = 447 / rows;
  const base = boards === 4 ? 46 : boards === 6 ? 38 : 30;
  const side = Math.min(base, (cellWidth - 16) / Math.max(2.2, 0.55 * trailLength), (cellHeight - 16) / Math.max(2, 0.42 * trailLength));
  return { columns, rows, cellWidth, cellHeight, side };
}

/** Board k's cell (from the top-left, row by row) and its points. */
export function trailBoard(page: TrailPage, k: number, boards: number, trailLength: number) {
  const { columns, cellWidth, cellHeight, side } = trailBoardGeometry(boards, trailLength);
  const left = 60 + (k % columns) * cellWidth;
  const bottom = 567 - (Math.floor(k / columns) + 1) * cellHeight;
  const box = { x: left + 12 + side / 2, y: bottom + 12 + side / 2, w: cellWidth - 24 - side, h: cellHeight - 24 - side };
  const points = scatterPoints(box, side, trailLength, seededRandom(page.boardSeeds[k]));
  return { cell: { x: left, y: bottom, w: cellWidth, h: cellHeight }, points, side };
}
