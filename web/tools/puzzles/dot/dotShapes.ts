import { svgPathProperties } from 'svg-path-properties';
import { dotOutlines } from './dotOutlines';

// The figures of connect-the-dots: small point builders and SVG outlines sampled at equal arc
// length. Points are in a frame whose y axis points down, as in SVG; the first point is dot 1.

export type Point = readonly [x: number, y: number];

export interface DotShape {
  label: string;
  build: (n?: number) => Point[];
  /** For a figure drawn from an outline: its path and the lines printed ready-drawn. */
  outline?: { d: string; details?: string; /** A count of dots the figure always has. */ points?: number };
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
  return normalizePoints(rawPathPoints(d, n));
}

/** The same points in the path's own box. */
export function rawPathPoints(d: string, n: number): Point[] {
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
  return range(n).map((r) => {
    const point = path!.getPointAtLength((r * length) / n);
    return [point.x, point.y] as Point;
  });
}

/**
 * The lines of a path, each sub-path as a polyline of points about one unit apart in the path's
 * own box (for printing them ready-drawn).
 */
export function pathPolylines(d: string): Point[][] {
  const lines: Point[][] = [];
  for (const piece of d.match(/M[^M]*/g) ?? []) {
    let path: InstanceType<typeof svgPathProperties>;
    try {
      path = new svgPathProperties(piece);
    } catch {
      continue;
    }
    const length = path.getTotalLength();
    const steps = Math.max(1, Math.ceil(length));
    lines.push(
      range(steps + 1).map((k) => {
        const point = path.getPointAtLength((k * length) / steps);
        return [point.x, point.y] as Point;
      }),
    );
  }
  return lines;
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

/**
 * Figures first built from separate pieces (a head, then ears; a body, then wheels): dot to dot,
 * each jump between pieces printed a stray line across the picture. They are one unbroken outline
 * each, with the same count of dots, and their inner lines come ready-drawn.
 */
function outlineFigure(label: string, points: number, d: string, details: string): DotShape {
  return { label, build: () => samplePathPoints(d, points), outline: { d, details, points } };
}

const rabbitFigure = outlineFigure(
  '小兔',
  22,
  'M50 92 C30 92 22 78 24 64 C26 52 34 46 40 44 L34 10 C33 3 43 3 44 10 L48 42 L52 42 L56 10 C57 3 67 3 66 10 L60 44 C66 46 74 52 76 64 C78 78 70 92 50 92 Z',
  'M40 62 A2 2 0 1 1 40 62.01 M60 62 A2 2 0 1 1 60 62.01 M47 72 L50 75 L53 72 M50 75 L50 79',
);
const birdFigure = outlineFigure(
  '小鸟',
  24,
  'M8 40 L26 50 C30 40 40 34 52 36 C56 26 66 22 74 26 C80 28 84 34 84 38 L94 42 L84 46 C82 58 72 70 56 72 L52 84 L48 72 C34 72 26 64 24 58 L8 66 L14 52 Z',
  'M74 34 A2 2 0 1 1 74 34.01 M38 52 C46 62 58 62 66 52',
);
const dogFigure = outlineFigure(
  '小狗',
  30,
  'M50 20 C64 20 70 26 72 30 C80 22 92 26 90 40 C88 52 80 58 76 56 C76 74 64 86 50 86 C36 86 24 74 24 56 C20 58 12 52 10 40 C8 26 20 22 28 30 C30 26 36 20 50 20 Z',
  'M40 48 A2.5 2.5 0 1 1 40 48.01 M60 48 A2.5 2.5 0 1 1 60 48.01 M44 62 C44 58 56 58 56 62 C56 66 44 66 44 62 Z M50 66 L50 72 M44 74 C47 77 53 77 56 74',
);
const carFigure = outlineFigure(
  '汽车',
  22,
  'M6 70 L6 52 L20 50 L32 32 L68 32 L80 50 L94 54 L94 70 L82 70 C82 60 66 60 66 70 L34 70 C34 60 18 60 18 70 Z',
  'M17 72 A9 9 0 1 1 35 72 A9 9 0 1 1 17 72 M65 72 A9 9 0 1 1 83 72 A9 9 0 1 1 65 72 M36 36 L48 36 L48 50 L26 50 Z M52 36 L64 36 L74 50 L52 50 Z',
);

const builders: ReadonlyArray<[string, DotShape]> = [
  ['circle', { label: '圆圈', build: circle }],
  ['heart', { label: '爱心', build: heart }],
  ['star', { label: '五角星', build: star }],
  ['house', { label: '小房子', build: house }],
  ['fish', { label: '小鱼', build: fish }],
  ['cat', { label: '小猫脸', build: cat }],
  ['butterfly', { label: '蝴蝶', build: butterfly }],
  ['crown', { label: '王冠', build: crown }],
  ['rabbit', rabbitFigure],
  ['bird', birdFigure],
  ['turtle', { label: '乌龟', build: turtle }],
  ['dog', dogFigure],
  ['car', carFigure],
  ['tree', { label: '大树', build: tree }],
  ['whale', { label: '鲸鱼', build: whale }],
];

/** Every figure: the 15 builders, then one entry per outline. */
export const dotShapeRegistry: ReadonlyMap<string, DotShape> = new Map<string, DotShape>([
  ...builders,
  ...dotOutlines.map((outline): [string, DotShape] => [
    outline.key,
    {
      label: outline.label,
      build: (n?: number) => samplePathPoints(outline.d, n ?? outline.defaultPoints),
      outline: { d: outline.d, details: outline.details },
    },
  ]),
]);
