import { kitEnvironment } from './environment';
import { derivedPictureCache } from './pictures';
import type { RasterImage } from './raster';

// The contour tracer: a transparent picture in, the simplified outlines of its significant parts
// out (largest first), in the picture's pixel coordinates (origin top left, y down). The cut-out
// sheets offset these outward to draw cutting lines that hug each picture.

export interface ContourPoint {
  x: number;
  y: number;
}
export type ContourPolygon = ContourPoint[];

export interface ContourResult {
  polygon: ContourPolygon;
  polygons: ContourPolygon[];
  imgW: number;
  imgH: number;
}

export const ALPHA_THRESHOLD = 64;
export const CLOSING_RADIUS = 6;
export const SIMPLIFY_TOLERANCE = 2.5;
const MIN_FOREGROUND = 50;
const MIN_PART = 80;
const MIN_PART_SHARE = 0.05;
const MIN_TRACE_POINTS = 8;

/** Why no contour came out of a picture (the reason names the log line). */
export type ContourFailure = { reason: 'too_few_foreground'; foreground: number } | { reason: 'no_components' } | { reason: 'all_components_too_short' };

export interface TraceReport {
  result: ContourResult;
  foreground: number;
  partsKept: number;
  parts: number;
}

// --- masks -----------------------------------------------------------------------------------

/** 1 where the pixel's alpha is above the threshold. */
export function foregroundMask(image: RasterImage, threshold = ALPHA_THRESHOLD): Uint8Array {
  const { width, height, data } = image;
  const mask = new Uint8Array(width * height);
  for (let i = 0; i < mask.length; i++) mask[i] = data[i * 4 + 3] > threshold ? 1 : 0;
  return mask;
}

/** The mask inside a frame of `pad` empty pixels on every side. */
export function padMask(mask: Uint8Array, w: number, h: number, pad: number): Uint8Array {
  const pw = w + 2 * pad;
  const out = new Uint8Array(pw * (h + 2 * pad));
  for (let y = 0; y < h; y++) out.set(mask.subarray(y * w, (y + 1) * w), (y + pad) * pw + pad);
  return out;
}

/**
 * City-block distance from every pixel to the nearest pixel where `target(i)` holds, in two
 * passes (exact on a rectangle: a shortest 4-neighbour path never needs to leave it).
 */
function cityBlockDistance(w: number, h: number, isTarget: Uint8Array, targetValue: number): Uint16Array {
  const far = 0xffff;
  const d = new Uint16Array(w * h);
  for (let i = 0; i < d.length; i++) d[i] = isTarget[i] === targetValue ? 0 : far;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const i = y * w + x;
      let v = d[i];
      if (x > 0 && d[i - 1] + 1 < v) v = d[i - 1] + 1;
      if (y > 0 && d[i - w] + 1 < v) v = d[i - w] + 1;
      d[i] = v;
    }
  }
  for (let y = h - 1; y >= 0; y--) {
    for (let x = w - 1; x >= 0; x--) {
      const i = y * w + x;
      let v = d[i];
      if (x < w - 1 && d[i + 1] + 1 < v) v = d[i + 1] + 1;
      if (y < h - 1 && d[i + w] + 1 < v) v = d[i + w] + 1;
      d[i] = v;
    }
  }
  return d;
}

/**
 * Closing over the 4-neighbourhood: `radius` dilations, then as many erosions. A dilation adds the
 * four neighbours inside the image; an erosion keeps a pixel only when its neighbours inside the
 * image are foreground (outside counts as foreground, so shapes touching the border keep their edge).
 * Repeated steps reach exactly the pixels within that city-block distance, so both are done with
 * one distance transform each instead of one pass per step.
 */
export function closeMask(mask: Uint8Array, w: number, h: number, radius = CLOSING_RADIUS): Uint8Array {
  const toForeground = cityBlockDistance(w, h, mask, 1);
  const dilated = new Uint8Array(w * h);
  for (let i = 0; i < dilated.length; i++) dilated[i] = toForeground[i] <= radius ? 1 : 0;
  const toBackground = cityBlockDistance(w, h, dilated, 0);
  const closed = new Uint8Array(w * h);
  for (let i = 0; i < closed.length; i++) closed[i] = toBackground[i] > radius ? 1 : 0;
  return closed;
}

export interface MaskPart {
  label: number;
  size: number;
}

/**
 * 4-connected parts labelled in raster order by breadth-first flooding; labels hold 1-based part
 * numbers. Parts come back largest first, equal sizes in label order.
 */
export function labelParts(mask: Uint8Array, w: number, h: number): { labels: Int32Array; parts: MaskPart[] } {
  const labels = new Int32Array(w * h);
  const queue = new Int32Array(w * h);
  const parts: MaskPart[] = [];
  const last = w * (h - 1);
  for (let start = 0; start < mask.length; start++) {
    if (!mask[start] || labels[start]) continue;
    const label = parts.length + 1;
    let tail = 0;
    labels[start] = label;
    queue[tail++] = start;
    for (let head = 0; head < tail; head++) {
      const i = queue[head];
      const x = i % w;
      if (x > 0 && mask[i - 1] && !labels[i - 1]) (labels[i - 1] = label), (queue[tail++] = i - 1);
      if (x < w - 1 && mask[i + 1] && !labels[i + 1]) (labels[i + 1] = label), (queue[tail++] = i + 1);
      if (i >= w && mask[i - w] && !labels[i - w]) (labels[i - w] = label), (queue[tail++] = i - w);
      if (i < last && mask[i + w] && !labels[i + w]) (labels[i + w] = label), (queue[tail++] = i + w);
    }
    parts.push({ label, size: tail });
  }
  parts.sort((a, b) => b.size - a.size || a.label - b.label);
  return { labels, parts };
}

// --- tracing ---------------------------------------------------------------------------------

/** West, north-west, north, north-east, east, south-east, south, south-west (image coordinates). */
const DIRECTIONS: ReadonlyArray<readonly [number, number]> = [
  [-1, 0], [-1, -1], [0, -1], [1, -1], [1, 0], [1, 1], [0, 1], [-1, 1],
];

/** Moore neighbour tracing of the one part whose pixels satisfy `inside`, from its first pixel in raster order. */
export function mooreTrace(w: number, h: number, inside: (i: number) => boolean): ContourPolygon {
  let start = -1;
  for (let i = 0; i < w * h; i++) {
    if (inside(i)) {
      start = i;
      break;
    }
  }
  if (start < 0) return [];
  const sx = start % w;
  const sy = (start - sx) / w;
  const trace: ContourPolygon = [{ x: sx, y: sy }];
  let cx = sx;
  let cy = sy;
  let bx = sx - 1;
  let by = sy;
  const limit = w * h;
  for (let steps = 0; steps < 2 * limit; steps++) {
    const d = Math.max(0, DIRECTIONS.findIndex(([dx, dy]) => dx === bx - cx && dy === by - cy));
    let found = -1;
    for (let n = 1; n <= 8; n++) {
      const k = (d + n) % 8;
      const nx = cx + DIRECTIONS[k][0];
      const ny = cy + DIRECTIONS[k][1];
      if (nx >= 0 && ny >= 0 && nx < w && ny < h && inside(ny * w + nx)) {
        found = k;
        break;
      }
    }
    if (found < 0) break;
    const previous = DIRECTIONS[(found + 7) % 8];
    bx = cx + previous[0];
    by = cy + previous[1];
    cx += DIRECTIONS[found][0];
    cy += DIRECTIONS[found][1];
    if (cx === sx && cy === sy) break;
    trace.push({ x: cx, y: cy });
    if (trace.length > limit) break;
  }
  return trace;
}

// --- simplification --------------------------------------------------------------------------

function distanceToChord(p: ContourPoint, a: ContourPoint, b: ContourPoint): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const length = Math.hypot(dx, dy);
  if (length === 0) return Math.hypot(p.x - a.x, p.y - a.y);
  return Math.abs(dy * p.x - dx * p.y + b.x * a.y - b.y * a.x) / length;
}

/** Douglas-Peucker on an open polyline. */
export function simplifyOpen(points: readonly ContourPoint[], tolerance: number): ContourPolygon {
  if (points.length < 3) return points.slice();
  const first = points[0];
  const last = points[points.length - 1];
  let farthest = 0;
  let at = -1;
  for (let i = 1; i < points.length - 1; i++) {
    const d = distanceToChord(points[i], first, last);
    if (d > farthest) {
      farthest = d;
      at = i;
    }
  }
  if (at < 0 || farthest <= tolerance) return [first, last];
  const left = simplifyOpen(points.slice(0, at + 1), tolerance);
  const right = simplifyOpen(points.slice(at), tolerance);
  return left.concat(right.slice(1));
}

/**
 * Douglas-Peucker on a ring: split at the point farthest from the first, simplify both chains.
 * The closing edge back to the first point is not examined.
 */
export function simplifyClosed(points: readonly ContourPoint[], tolerance: number): ContourPolygon {
  if (points.length < 3) return points.slice();
  const first = points[0];
  let split = 0;
  let best = -1;
  for (let i = 1; i < points.length; i++) {
    const d = (points[i].x - first.x) ** 2 + (points[i].y - first.y) ** 2;
    if (d > best) {
      best = d;
      split = i;
    }
  }
  const head = simplifyOpen(points.slice(0, split + 1), tolerance);
  const tail = simplifyOpen(points.slice(split), tolerance);
  return head.concat(tail.slice(1));
}

// --- offset and path -------------------------------------------------------------------------

/** The polygon moved outwards by `distance` at every vertex (same number of points). */
export function offsetPolygon(points: readonly ContourPoint[], distance: number): ContourPolygon {
  const n = points.length;
  if (n < 3 || distance === 0) return points.map((p) => ({ ...p }));
  let area = 0;
  for (let i = 0; i < n; i++) {
    const a = points[i];
    const b = points[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  const sigma = area > 0 ? 1 : -1;
  return points.map((p, i) => {
    const prev = points[(i - 1 + n) % n];
    const next = points[(i + 1) % n];
    const ax = p.x - prev.x;
    const ay = p.y - prev.y;
    const bx = next.x - p.x;
    const by = next.y - p.y;
    const la = Math.hypot(ax, ay) || 1;
    const lb = Math.hypot(bx, by) || 1;
    const n1x = (sigma * ay) / la;
    const n1y = (sigma * -ax) / la;
    const n2x = (sigma * by) / lb;
    const n2y = (sigma * -bx) / lb;
    const convex = sigma * (ax * by - ay * bx) > 0;
    let mx = n1x + n2x;
    let my = n1y + n2y;
    const ml = Math.hypot(mx, my);
    if (ml < 1e-6) {
      mx = n1x;
      my = n1y;
    } else {
      mx /= ml;
      my /= ml;
    }
    const dot = mx * n1x + my * n1y;
    let t = dot > 0.1 ? distance / dot : distance;
    t = Math.min(t, (convex ? 2 : 1.2) * distance);
    return { x: p.x + t * mx, y: p.y + t * my };
  });
}

/** "M1.00 2.00 L3.50 2.00 L3.00 4.25 Z"; no points give the empty text. */
export function polygonToSvgPath(points: readonly ContourPoint[]): string {
  if (points.length === 0) return '';
  const tokens = points.map((p, i) => `${i === 0 ? 'M' : 'L'}${p.x.toFixed(2)} ${p.y.toFixed(2)}`);
  return `${tokens.join(' ')} Z`;
}

// --- the whole pass --------------------------------------------------------------------------

/**
 * Contours of a picture's pixels. The mask is padded by the closing radius first: a shape that
 * comes closer than that to the picture's edge would otherwise be dilated against the edge and
 * not eroded back (outside counts as foreground), growing a wedge out to the border.
 */
export function traceContours(image: RasterImage): TraceReport | ContourFailure {
  const { width: w, height: h } = image;
  const raw = foregroundMask(image);
  let foreground = 0;
  for (let i = 0; i < raw.length; i++) foreground += raw[i];
  if (foreground < MIN_FOREGROUND) return { reason: 'too_few_foreground', foreground };

  const pad = CLOSING_RADIUS;
  const pw = w + 2 * pad;
  const ph = h + 2 * pad;
  const closed = closeMask(padMask(raw, w, h, pad), pw, ph, CLOSING_RADIUS);
  const { labels, parts } = labelParts(closed, pw, ph);
  if (parts.length === 0) return { reason: 'no_components' };

  const minSize = Math.max(MIN_PART, Math.floor(MIN_PART_SHARE * parts[0].size));
  const kept = parts.filter((part) => part.size >= minSize);
  const polygons: ContourPolygon[] = [];
  for (const part of kept) {
    const trace = mooreTrace(pw, ph, (i) => labels[i] === part.label);
    if (trace.length < MIN_TRACE_POINTS) continue;
    const simplified = simplifyClosed(trace, SIMPLIFY_TOLERANCE);
    if (simplified.length >= 3) polygons.push(simplified.map((p) => ({ x: p.x - pad, y: p.y - pad })));
  }
  if (polygons.length === 0) return { reason: 'all_components_too_short' };
  return {
    result: { polygon: polygons[0], polygons, imgW: w, imgH: h },
    foreground,
    partsKept: kept.length,
    parts: parts.length,
  };
}

// Each picture is traced once while it is among those used last, a failure included.
const contourCache = derivedPictureCache<Promise<ContourResult | null>>();

/** The contour of PNG bytes, remembered under `key` ("cutout:<slug>"); null when none can be had. */
export function extractContour(png: Uint8Array, key: string): Promise<ContourResult | null> {
  const known = contourCache.get(key);
  if (known) return known;
  const work = (async (): Promise<ContourResult | null> => {
    let image: RasterImage;
    try {
      image = await kitEnvironment.raster.decodePng(png);
    } catch (error) {
      console.warn(`[contour] extract_failed key=${key}`, error);
      return null;
    }
    try {
      const traced = traceContours(image);
      if ('reason' in traced) {
        if (traced.reason === 'too_few_foreground') console.warn(`[contour] too_few_foreground key=${key} fg=${traced.foreground}`);
        else console.warn(`[contour] ${traced.reason} key=${key}`);
        return null;
      }
      const { result } = traced;
      console.info(
        `[contour] ok key=${key} size=${result.imgW}x${result.imgH} fg=${traced.foreground} ` +
          `components_kept=${traced.partsKept}/${traced.parts} polygons_pts=${result.polygons.map((p) => p.length).join(',')}`,
      );
      return result;
    } catch (error) {
      console.warn(`[contour] extract_failed key=${key}`, error);
      return null;
    }
  })();
  contourCache.set(key, work);
  return work;
}

/** Forget every traced contour (tests; the page keeps them for its whole life). */
export function resetContourCacheForTests(): void {
  contourCache.clear();
}
