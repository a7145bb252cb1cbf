import { svgPathProperties } from 'svg-path-properties';
import { dotOutlines } from './dotOutlines';

// The figures of connect-the-dots: small point builders and SVG outlines sampled at equal arc
// length. Points are in a frame whose y axis points down, as in SVG; the first point is dot 1.

export type Point = readonly [x: number, y: number];

export interface DotShape {
  label: string;
  build: (n?: number) => Point[];
}

const TAU = 2 * Math.PI;
const range = (n: number) => Array.from({ length: n }, (_, i) => i);
const countOr = (n: number | undefined, fallback: number) => (typeof n === 'number' && Number.isFinite(n) && n > 0 ? Math.floor(n) : fallback);
const onEllipse = (cx: number, cy: number, a: number, b: number, angle: number): Point => [cx + a * Math.cos(angle), cy + b * Math.sin(angle)];

/** Centred, the longer side spanning −1 … 1. */
export function normalizePoints(points: readonly Point[]): Point[] {
  if (points.length === 0) return [];
  const xs = points.map((p) => p[0]);
  const ys = points.map((p) => p[1]);
  const minX = Math.min(...xs);
  const maxX = Math.max(...xs);
  const minY = Math.min(...ys);
  const maxY = Math.max(...ys);
  const w = maxX - minX || 1;
  const h = maxY - minY || 1;
  const c = 2 / Math.max(w, h);
  return points.map(([x, y]) => [(x - (minX + maxX) / 2) * c, (y - (minY + maxY) / 2) * c]);
}

/** n points at equal steps of the path's length, from its start; the last stops short of the end. */
export function samplePathPoints(d: string, n: number): Point[] {
  if (!(n >= 2)) return [];
  let path: InstanceType<typeof svgPathProperties>;
  let length: number;
  try {
    path = new svgPathProperties(d);
    length = path.getTotalLength();
  } catch {
    length = Number.NaN;
  }
  if (!Number.isFinite(length) || length <= 0) {
    console.warn('[dot-shapes] path has zero length:', d.slice(0, 40));
    return [];
  }
  return normalizePoints(range(n).map((r) => {
    const point = path!.getPointAtLength((r * length) / n);
    return [point.x, point.y] as Point;
  }));
}

/** Uniform scale into a width × height box, centred; each point keeps its index. */
export function fitPointsToBox(points: readonly Point[], width: number, height: number, fill = 0.85): Array<{ x: number; y: number; i: number }> {
  if (points.length === 0) return [];
  const xs = points.map((p) => p[0]);
  const ys = points.map((p) => p[1]);
  const minX = Math.min(...xs);
  const maxX = Math.max(...xs);
  const minY = Math.min(...ys);
  const maxY = Math.max(...ys);
  const w = maxX - minX || 1;
  const h = maxY - minY || 1;
  const g = Math.min(width / w, height / h) * fill;
  const px = width / 2 - ((minX + maxX) / 2) * g;
  const py = height / 2 - ((minY + maxY) / 2) * g;
  return points.map(([x, y], i) => ({ x: px + x * g, y: py + y * g, i }));
}

function circle(n?: number): Point[] {
  const count = countOr(n, 20);
  return range(count).map((t) => {
    const theta = (TAU * t) / count - Math.PI / 2;
    return [Math.cos(theta), Math.sin(theta)];
  });
}

function heart(n?: number): Point[] {
  const count = countOr(n, 24);
  return range(count).map((t) => {
    const theta = (TAU * t) / count - Math.PI / 2;
    const x = (16 * Math.sin(theta) ** 3) / 17;
    const y = -(13 * Math.cos(theta) - 5 * Math.cos(2 * theta) - 2 * Math.cos(3 * theta) - Math.cos(4 * theta)) / 17;
    return [x, y];
  });
}

function star(n?: number): Point[] {
  const spikes = typeof n === 'number' && Number.isFinite(n) && n > 0 ? Math.floor(n) : 5;
  return range(2 * spikes).map((t) => {
    const theta = Math.PI / 2 - (t * Math.PI) / spikes;
    const r = t % 2 === 0 ? 1 : 0.42;
    return [r * Math.cos(theta), -r * Math.sin(theta)];
  });
}

function house(): Point[] {
  return [
    [-0.6, 0.6],
    [0.6, 0.6],
    [0.6, -0.1],
    [0.85, -0.1],
    [0, -0.85],
    [-0.85, -0.1],
    [-0.6, -0.1],
  ];
}

function fish(): Point[] {
  const lower = range(9).map((k) => onEllipse(0, 0, 1, 0.55, Math.PI - (k * Math.PI) / 8));
  const tail: Point[] = [
    [0.95, -0.1],
    [1.35, -0.55],
    [1.35, 0.55],
    [0.95, 0.1],
  ];
  // The back runs from the tail to the head, between the two ends the belly already holds: eight
  // points at ninths of the half ellipse (at eighths, the first would sit on the belly's last dot
  // and the outline would cross the fish to reach the head).
  const upper = range(8).map((k) => onEllipse(0, 0, 1, 0.55, -((k + 1) * Math.PI) / 9));
  return [...lower, ...tail, ...upper].map(([x, y]) => [x * 0.7, y]);
}

function cat(): Point[] {
  const face = circle(20).map(([x, y]) => [x * 0.85, y * 0.85] as Point);
  const ears: Point[] = [
    [-0.55, -0.85],
    [-0.35, -1],
    [-0.15, -0.7],
    [0.15, -0.7],
    [0.35, -1],
    [0.55, -0.85],
  ];
  return [...ears, ...face.slice(1)];
}

function butterfly(n?: number): Point[] {
  const count = countOr(n, 24);
  return range(count).map((t) => {
    const theta = (TAU * t) / count;
    const rho = Math.exp(Math.cos(theta)) - 2 * Math.cos(4 * theta) - Math.sin(theta / 12) ** 5;
    return [(rho * Math.cos(theta)) / 4, (rho * Math.sin(theta)) / 4];
  });
}

function crown(n?: number): Point[] {
  const spikes = typeof n === 'number' && Number.isFinite(n) && n > 1 ? Math.floor(n) : 5;
  const out: Point[] = [
    [-1, 0.4],
    [-0.5, 0.4],
    [0.5, 0.4],
    [1, 0.4],
  ];
  for (let i = spikes - 1; i >= 0; i--) {
    out.push([(2 * i) / (spikes - 1) - 1, -0.7]);
    if (i > 0) out.push([(2 * (i - 0.5)) / (spikes - 1) - 1, -0.1]);
  }
  return out;
}

function rabbit(): Point[] {
  const head = range(14).map((k) => onEllipse(0, 0.25, 0.55, 0.55, 0.85 * Math.PI + (TAU * k) / 14));
  const ears: Point[] = [
    [-0.5, -0.2],
    [-0.55, -0.7],
    [-0.35, -0.95],
    [-0.2, -0.55],
    [0.2, -0.55],
    [0.35, -0.95],
    [0.55, -0.7],
    [0.5, -0.2],
  ];
  return [...head, ...ears];
}

function bird(): Point[] {
  const body = range(12).map((k) => onEllipse(0.1, 0, 0.6, 0.4, Math.PI + (TAU * k) / 12));
  const beak: Point[] = [
    [-0.95, -0.25],
    [-1.05, 0],
    [-0.95, 0.25],
  ];
  const head = range(5).map((k) => onEllipse(0.6, -0.3, 0.25, 0.25, Math.PI / 2 + (TAU * k) / 5));
  const tail: Point[] = [
    [0.95, -0.2],
    [0.85, -0.05],
    [0.3, 0.05],
    [-0.05, -0.15],
  ];
  return [...body, ...beak, ...head, ...tail];
}

function turtle(): Point[] {
  const shellAndLegs: Point[] = [
    [-0.62, 0.55],
    [-0.85, 0.55],
    [-0.8, 0.15],
    [-1.0, 0.1],
    [-0.78, -0.02],
    [-0.66, -0.28],
    [-0.42, -0.47],
    [-0.14, -0.56],
    [0.14, -0.56],
    [0.42, -0.47],
    [0.66, -0.28],
    [0.76, -0.1],
    [0.86, -0.3],
    [1.06, -0.32],
    [1.14, -0.14],
    [1.0, 0.0],
    [0.86, 0.12],
    [0.9, 0.55],
    [0.66, 0.55],
  ];
  const belly = range(10).map((k) => onEllipse(0, -0.05, 0.7, 0.45, (Math.PI * (k + 1)) / 11));
  return [...shellAndLegs, ...belly];
}

function dog(): Point[] {
  const chin = range(10).map((k) => [0.6 * Math.cos((Math.PI * k) / 9), 0.55 * Math.sin((Math.PI * k) / 9) + 0.1] as Point);
  const ear: Point[] = [
    [0.6, -0.05],
    [0.75, -0.4],
    [0.55, -0.65],
    [0.35, -0.4],
  ];
  const crownOfHead = range(5).map((k) => [0.45 * Math.cos(Math.PI + (Math.PI * k) / 5), 0.35 * Math.sin(Math.PI + (Math.PI * k) / 5) - 0.35] as Point);
  const secondEarAndFace: Point[] = [
    [0.45, -0.35],
    [-0.35, -0.4],
    [-0.55, -0.65],
    [-0.75, -0.4],
    [-0.6, -0.05],
    [-0.2, 0.12],
    [-0.1, 0.28],
    [0, 0.34],
    [0.1, 0.28],
    [0.2, 0.12],
    [0.45, 0.1],
  ];
  return [...chin, ...ear, ...crownOfHead, ...secondEarAndFace];
}

function car(): Point[] {
  const wheel = (cx: number) => range(6).map((k) => onEllipse(cx, 0.55, 0.18, 0.18, (TAU * k) / 6 + Math.PI / 2));
  const body: Point[] = [
    [-0.95, 0.4],
    [-0.95, 0.05],
    [-0.6, 0.05],
    [-0.5, -0.35],
    [0.3, -0.35],
    [0.4, 0.05],
    [0.95, 0.05],
    [0.95, 0.4],
  ];
  return [...wheel(-0.5), ...body, ...wheel(0.5), [0.95, 0.6], [-0.95, 0.6]];
}

function tree(): Point[] {
  const crownPoints = range(20).map((t) => {
    const theta = Math.PI + (Math.PI * t) / 19;
    const r = 0.7 + 0.08 * Math.sin(1.7 * t);
    return [r * Math.cos(theta), r * Math.sin(theta) - 0.15] as Point;
  });
  return [...crownPoints, [0.18, 0.55], [0.18, 0.95], [-0.18, 0.95], [-0.18, 0.55]];
}

function whale(): Point[] {
  const back = range(10).map((k) => onEllipse(0, -0.05, 0.85, 0.4, Math.PI - (0.85 * Math.PI * k) / 9));
  const tail: Point[] = [
    [0.95, 0.02],
    [1.05, -0.32],
    [1.32, -0.4],
    [1.15, -0.02],
    [1.32, 0.2],
    [1.0, 0.2],
  ];
  const belly = range(10).map((k) => onEllipse(0, 0.25, 0.85, 0.4, (0.85 * Math.PI * k) / 9));
  const head: Point[] = [
    [-0.95, 0.3],
    [-1.02, 0.08],
    [-0.8, -0.38],
    [-0.7, -0.2],
  ];
  return [...back, ...tail, ...belly, ...head];
}

const builders: ReadonlyArray<[string, DotShape]> = [
  ['circle', { label: '圆圈', build: circle }],
  ['heart', { label: '爱心', build: heart }],
  ['star', { label: '五角星', build: star }],
  ['house', { label: '小房子', build: house }],
  ['fish', { label: '小鱼', build: fish }],
  ['cat', { label: '小猫脸', build: cat }],
  ['butterfly', { label: '蝴蝶', build: butterfly }],
  ['crown', { label: '王冠', build: crown }],
  ['rabbit', { label: '小兔', build: rabbit }],
  ['bird', { label: '小鸟', build: bird }],
  ['turtle', { label: '乌龟', build: turtle }],
  ['dog', { label: '小狗', build: dog }],
  ['car', { label: '汽车', build: car }],
  ['tree', { label: '大树', build: tree }],
  ['whale', { label: '鲸鱼', build: whale }],
];

/** Every figure: the 15 builders, then one entry per outline. */
export const dotShapeRegistry: ReadonlyMap<string, DotShape> = new Map<string, DotShape>([
  ...builders,
  ...dotOutlines.map((outline): [string, DotShape] => [
    outline.key,
    { label: outline.label, build: (n?: number) => samplePathPoints(outline.d, n ?? outline.defaultPoints) },
  ]),
]);
