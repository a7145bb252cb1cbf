import { pickCountTopic, type TopicTheme } from '../../../catalogue/countPools';
import { pagedPoolWindow } from '../../../kit/pagedPool';
import { effectiveSeed, seededRandom, shuffleList } from '../../../kit/random';
import type { VisualTracingParams } from './visualTracingParams';

export interface TracingPage {
  topic: TopicTheme;
  topSlugs: string[];
  botSlugs: string[];
  /** Start i leads to end match[i]. */
  match: number[];
  /** Per start three numbers in [−1, 1) that bend its curve. */
  curveSeeds: Array<[number, number, number]>;
}

const MAX_SHUFFLES = 13;

export function makeTracingPage(params: VisualTracingParams, page: number): TracingPage {
  const n = params.itemCount;
  const t = effectiveSeed(params.seed) * 7919 + page * 131;
  const random = seededRandom(t);
  const topic = pickCountTopic(t * 37 + page * 101, params.topic);
  const slugs = pagedPoolWindow(topic.pool, 2 * n, page, t);
  const identity = Array.from({ length: n }, (_, i) => i);
  let match = shuffleList(identity, random);
  // A match where every line runs straight down is no puzzle: shuffle again, a bounded number of times.
  for (let tries = 1; tries < MAX_SHUFFLES && match.every((m, i) => m === i); tries++) match = shuffleList(identity, random);
  const curveSeeds = identity.map((): [number, number, number] => [random() * 2 - 1, random() * 2 - 1, random() * 2 - 1]);
  return { topic, topSlugs: slugs.slice(0, n), botSlugs: slugs.slice(n), match, curveSeeds };
}

type Point = [number, number];
/** A connection: two cubic curves (start, control, control, end) meeting in the middle. */
export type Connection = [Point, Point, Point, Point][];

export const LINEAR = { left: 56, width: 595 - 112, startY: 842 - 200, endY: 175 } as const;

export function linearColumn(n: number, i: number): { x: number; pitch: number; side: number } {
  const pitch = LINEAR.width / n;
  return { x: LINEAR.left + i * pitch + pitch / 2, pitch, side: Math.min(48, 0.62 * pitch) };
}

/** Radius of the circle round a start's number, and its centre below the start picture. */
export const NUMBER_RADIUS = 10;
export function linearNumberY(side: number): number {
  return LINEAR.startY - side / 2 - 12;
}
/** Room left between a line's end and what it must not touch. */
const CLEARANCE = 3;

/**
 * The connection of start i to end m. A line leaves from just under the start's number and
 * arrives just over the end picture: every point of its curves lies between those two heights, so
 * it never runs through a picture or strikes a number.
 */
export function linearConnection(n: number, i: number, m: number, seeds: readonly [number, number, number]): Connection {
  const { x: xi, pitch: w, side: s } = linearColumn(n, i);
  const { x: xm } = linearColumn(n, m);
  const start: Point = [xi, linearNumberY(s) - NUMBER_RADIUS - CLEARANCE];
  const end: Point = [xm, LINEAR.endY + s / 2 + CLEARANCE];
  const dy = end[1] - start[1];
  const side = (i + m) % 2 === 0 ? 1 : -1;
  const swing = 1.4 * w + Math.abs(seeds[0]) * 0.6 * w;
  const midX = Math.min(539 - 0.3 * w, Math.max(56 + 0.3 * w, (xi + xm) / 2 + side * swing + seeds[1] * 0.5 * w));
  const mid: Point = [midX, start[1] + 0.5 * dy];
  return [
    [start, [xi + side * 0.7 * swing + seeds[0] * 0.3 * w, start[1] + 0.22 * dy], [midX + side * 0.5 * w, mid[1] - 0.1 * dy], mid],
    [mid, [midX - side * 0.5 * w, mid[1] + 0.1 * dy], [xm - side * 0.7 * swing + seeds[2] * 0.3 * w, start[1] + 0.78 * dy], end],
  ];
}

export const CIRCLE = { cx: 297.5, cy: 398.5, R: 175, side: 38 } as const;

/** Place k of 2n on the circle: place 0 at the bottom, then counter-clockwise. */
export function circlePlace(n: number, k: number, radius: number = CIRCLE.R): Point {
  const a = (k / (2 * n)) * 2 * Math.PI - Math.PI / 2;
  return [CIRCLE.cx + radius * Math.cos(a), CIRCLE.cy + radius * Math.sin(a)];
}

/**
 * How far from the centre a line may reach: inside every picture on the circle (a square seen
 * from any side) with room to spare.
 */
export const CIRCLE_INSIDE = CIRCLE.R - (CIRCLE.side / 2) * Math.SQRT2 - CLEARANCE;

/** The point pulled towards the centre onto the circle of radius `limit` when it lies farther out. */
function within([x, y]: Point, limit: number): Point {
  const fromCentre = Math.hypot(x - CIRCLE.cx, y - CIRCLE.cy);
  if (fromCentre <= limit) return [x, y];
  const pull = limit / fromCentre;
  return [CIRCLE.cx + (x - CIRCLE.cx) * pull, CIRCLE.cy + (y - CIRCLE.cy) * pull];
}

/**
 * The connection of start i to end m across the circle. It leaves and arrives at the inner edge
 * of the two pictures, and every point that shapes it lies inside the ring of pictures, so the
 * whole line does (a curve stays within the hull of its points): it touches no picture, its own
 * included, and no number, which stand outside the ring.
 */
export function circularConnection(n: number, i: number, m: number, seeds: readonly [number, number, number]): { curves: Connection; control: Point } {
  const { R } = CIRCLE;
  const P = circlePlace(n, 2 * i, CIRCLE_INSIDE);
  const Q = circlePlace(n, 2 * m + 1, CIRCLE_INSIDE);
  const mid: Point = [(P[0] + Q[0]) / 2, (P[1] + Q[1]) / 2];
  const dx = Q[0] - P[0];
  const dy = Q[1] - P[1];
  const length = Math.hypot(dx, dy) || 1;
  const N: Point = [-dy / length, dx / length];
  const side = (i + m) % 2 === 0 ? 1 : -1;
  const o = R * (0.55 + Math.abs(seeds[0]) * 0.2);
  let C: Point = [mid[0] + side * N[0] * o + seeds[1] * 0.12 * R, mid[1] + side * N[1] * o + seeds[2] * 0.12 * R];
  const fromCentre = Math.hypot(C[0] - CIRCLE.cx, C[1] - CIRCLE.cy);
  if (fromCentre > 0.85 * R) {
    const pull = (0.85 * R) / fromCentre;
    C = [CIRCLE.cx + (C[0] - CIRCLE.cx) * pull, CIRCLE.cy + (C[1] - CIRCLE.cy) * pull];
  }
  C = within(C, CIRCLE_INSIDE);
  const along = (from: Point, f: number, bend: number): Point =>
    within([from[0] + (C[0] - from[0]) * f + side * N[0] * bend, from[1] + (C[1] - from[1]) * f + side * N[1] * bend], CIRCLE_INSIDE);
  const beside = (sign: number): Point => within([C[0] + sign * side * N[0] * 0.1 * R, C[1] + sign * side * N[1] * 0.1 * R], CIRCLE_INSIDE);
  return {
    control: C,
    curves: [
      [P, along(P, 0.45, 0.18 * R), beside(1), C],
      [C, beside(-1), along(Q, 0.45, -0.18 * R), Q],
    ],
  };
}

/** A cubic curve as 36 straight pieces. */
export function bezierPoints([p0, p1, p2, p3]: [Point, Point, Point, Point]): Point[] {
  return Array.from({ length: 37 }, (_, k) => {
    const t = k / 36;
    const u = 1 - t;
    const a = u * u * u;
    const b = 3 * u * u * t;
    const c = 3 * u * t * t;
    const d = t * t * t;
    return [a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]] as Point;
  });
}
