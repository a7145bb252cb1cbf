import { mazeShapeKeys } from './mazeTables';

// The outlines a square maze can be cut to: a grid size per base size n and a mask of the cells
// that belong to the outline.

export interface GridSize {
  w: number;
  h: number;
}

const roundHalfUp = (x: number) => Math.floor(x + 0.5);
const wide = (n: number, factor: number, extra: number) => Math.max(roundHalfUp(factor * n), n + extra);

/** Shapes that use the circle's, the heart's and the star's square grids. */
const CIRCLE_GRID = new Set(['circle', 'diamond', 'hexagon', 'pentagon', 'octagon', 'trapezoid']);
const HEART_GRID = new Set(['heart', 'cross', 'apple', 'pumpkin', 'house', 'flower']);
const STAR_GRID = new Set(['star', 'triangle']);

export function shapeGridSize(shape: string, n: number): GridSize {
  if (shape === 'landscape') return { w: wide(n, 1.4, 1), h: n };
  if (shape === 'portrait') return { w: n, h: wide(n, 1.4, 1) };
  if (shape === 'arrow') return { w: wide(n, 1.5, 2), h: n };
  if (CIRCLE_GRID.has(shape)) {
    const t = wide(n, 1.4, 1);
    return { w: t, h: t };
  }
  if (HEART_GRID.has(shape)) {
    const t = wide(n, 1.5, 2);
    return { w: t, h: t };
  }
  if (STAR_GRID.has(shape)) {
    const t = wide(n, 1.6, 2);
    return { w: t, h: t };
  }
  return { w: n, h: n };
}

type Point = readonly [number, number];

/** Even-odd rule: a ray towards increasing x crosses the polygon's edges an odd number of times. */
export function insidePolygon(x: number, y: number, polygon: readonly Point[]): boolean {
  let inside = false;
  for (let i = 0, j = polygon.length - 1; i < polygon.length; j = i++) {
    const [xi, yi] = polygon[i];
    const [xj, yj] = polygon[j];
    if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi + 1e-9) + xi) inside = !inside;
  }
  return inside;
}

type CellTest = (x: number, y: number) => boolean;

function shapeTest(shape: string, w: number, h: number): CellTest {
  const cx = (w - 1) / 2;
  const cy = (h - 1) / 2;
  const rx = w / 2;
  const ry = h / 2;
  const u = (x: number) => (x - cx) / rx;
  const v = (y: number) => (y - cy) / ry;
  const polygon = (points: readonly Point[]): CellTest => (x, y) => insidePolygon(x, y, points);
  const ring = (count: number, angle: (k: number) => number, radius: (k: number) => [number, number], ySign: number) =>
    Array.from({ length: count }, (_, k): Point => {
      const [rX, rY] = radius(k);
      return [cx + rX * Math.cos(angle(k)), cy + ySign * rY * Math.sin(angle(k))];
    });
  switch (shape) {
    case 'circle':
      return (x, y) => u(x) ** 2 + v(y) ** 2 <= 1;
    case 'heart':
      return (x, y) => {
        const a = (x - cx) / (0.85 * rx);
        const b = -(y - cy) / (0.85 * ry);
        return (a * a + b * b - 1) ** 3 - a * a * b ** 3 <= 0;
      };
    case 'diamond':
      return (x, y) => Math.abs(u(x)) + Math.abs(v(y)) <= 1;
    case 'star':
      return polygon(
        ring(
          10,
          (k) => Math.PI / 2 - (k * Math.PI) / 5,
          (k) => (k % 2 === 0 ? [rx - 0.5, ry - 0.5] : [0.42 * (rx - 0.5), 0.42 * (ry - 0.5)]),
          -1,
        ),
      );
    case 'triangle':
      return polygon([
        [cx, 0],
        [0, h - 1],
        [w - 1, h - 1],
      ]);
    case 'hexagon':
      return polygon(ring(6, (k) => (k * Math.PI) / 3, () => [rx - 0.5, ry - 0.5], 1));
    case 'cross': {
      const a = Math.max(3, Math.floor(h / 3));
      const b = Math.max(3, Math.floor(w / 3));
      return (x, y) => Math.abs(y - cy) <= a / 2 || Math.abs(x - cx) <= b / 2;
    }
    case 'apple':
      return (x, y) => {
        const notch = v(y) < -0.65 && Math.abs(u(x)) < 0.18;
        return !notch && u(x) ** 2 + ((v(y) + 0.15) / 0.85) ** 2 <= 1;
      };
    case 'pumpkin':
      return (x, y) =>
        u(x) ** 2 + (v(y) / 0.92) ** 2 <= 0.96 || (y < cy - 0.85 * ry && Math.abs(x - cx) <= Math.max(1, 0.12 * rx));
    case 'house':
      return (x, y) => v(y) >= -0.05 || Math.abs(u(x)) <= v(y) + 1;
    case 'flower': {
      const m = Math.min(rx, ry);
      const petals = Array.from({ length: 5 }, (_, k): Point => {
        const phi = Math.PI / 2 + (2 * Math.PI * k) / 5;
        return [cx + 0.55 * m * Math.cos(phi), cy - 0.55 * m * Math.sin(phi)];
      });
      return (x, y) =>
        Math.hypot(x - cx, y - cy) <= 0.3 * m || petals.some(([px, py]) => Math.hypot(x - px, y - py) <= 0.32 * m);
    }
    case 'pentagon':
      return polygon(ring(5, (k) => Math.PI / 2 - (2 * Math.PI * k) / 5, () => [rx - 0.5, ry - 0.5], -1));
    case 'octagon':
      return polygon(ring(8, (k) => Math.PI / 8 + (2 * Math.PI * k) / 8, () => [rx - 0.5, ry - 0.5], 1));
    case 'arrow':
      return polygon([
        [0, 0.32 * h],
        [0.58 * w, 0.32 * h],
        [0.58 * w, 0.08 * h],
        [w - 1, cy],
        [0.58 * w, 0.92 * h],
        [0.58 * w, 0.68 * h],
        [0, 0.68 * h],
      ]);
    case 'trapezoid':
      return polygon([
        [0.26 * w, 0],
        [0.74 * w, 0],
        [w - 1, h - 1],
        [0, h - 1],
      ]);
    default:
      // square, landscape, portrait, and any key the table does not know: every cell.
      return () => true;
  }
}

/** h × w booleans: the cells inside the shape's outline. */
export function shapeMask(shape: string, w: number, h: number): boolean[][] {
  const test = shapeTest(shape, w, h);
  return Array.from({ length: h }, (_, y) => Array.from({ length: w }, (_, x) => test(x, y)));
}

export function isMazeShape(shape: string): boolean {
  return (mazeShapeKeys as readonly string[]).includes(shape);
}
