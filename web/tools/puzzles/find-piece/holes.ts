import { seededRandom } from '../../../kit/random';
import type { RasterImage } from '../../../kit/raster';

// Where the holes go: on the picture's own pixels, inside its opaque box and apart from each
// other. Pure and seeded, so the sheet and its answer version punch the same holes.

/** A hole in image pixels, y down. */
export interface Hole {
  x: number;
  y: number;
  r: number;
}

export interface OpaqueBox {
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
}

export interface HolePick {
  holes: Hole[];
  radius: number;
  tries: number;
  box: OpaqueBox;
}

const SOLID_ALPHA = 64;
export const HOLE_MARGIN = 4;
export const HOLE_SPACING = 2.1;
const TRIES_PER_HOLE = 600;

/** The smallest box holding every pixel with alpha above 64; the whole image when that is empty or flat. */
export function opaqueBox(image: RasterImage): OpaqueBox {
  const { width: w, height: h, data } = image;
  let minX = w;
  let minY = h;
  let maxX = -1;
  let maxY = -1;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (data[(y * w + x) * 4 + 3] <= SOLID_ALPHA) continue;
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  if (minX >= maxX || minY >= maxY) return { minX: 0, minY: 0, maxX: w - 1, maxY: h - 1 };
  return { minX, minY, maxX, maxY };
}

/**
 * Up to `count` holes of one radius, each inside the opaque box with a 4-pixel margin, centred on
 * an opaque pixel and at least 2.1 radii from every other hole. A small or thin shape may hold
 * fewer; the search gives up after 600 tries per hole asked for.
 */
export function pickHoles(image: RasterImage, count: number, radiusFactor: number, seed: number): HolePick {
  const box = opaqueBox(image);
  const { minX, minY, maxX, maxY } = box;
  const bw = maxX - minX;
  const bh = maxY - minY;
  const r = Math.max(8, Math.round(Math.min(bw, bh) * radiusFactor));
  const random = seededRandom(seed);
  const holes: Hole[] = [];
  const inset = r + HOLE_MARGIN;
  let tries = 0;
  while (holes.length < count && tries < count * TRIES_PER_HOLE) {
    tries++;
    const x = minX + inset + random() * (bw - 2 * inset);
    const y = minY + inset + random() * (bh - 2 * inset);
    if (x - r < minX || x + r > maxX || y - r < minY || y + r > maxY) continue;
    if (image.data[(Math.floor(y) * image.width + Math.floor(x)) * 4 + 3] < SOLID_ALPHA) continue;
    if (holes.some((hole) => Math.hypot(hole.x - x, hole.y - y) < HOLE_SPACING * r)) continue;
    holes.push({ x, y, r });
  }
  return { holes, radius: r, tries, box };
}

/** One slot of the row of pieces under the picture. */
export interface PieceSlot {
  /** The hole whose disc this slot shows. */
  hole: number;
  /** The number printed under the slot, and in that hole on the answer version. */
  number: number;
}

/**
 * The row of pieces in display order and the number of each hole. Every hole keeps its slot even
 * when its piece could not be drawn: numbering the drawn pieces only would shift every number
 * after a gap and the pieces would no longer match their holes.
 */
export function pieceRow(order: readonly number[]): { slots: PieceSlot[]; holeNumbers: number[] } {
  const slots = order.map((hole, place) => ({ hole, number: place + 1 }));
  const holeNumbers: number[] = new Array(order.length);
  for (const slot of slots) holeNumbers[slot.hole] = slot.number;
  return { slots, holeNumbers };
}

export const ROW_WIDTH = 515;
export const ROW_GAP = 14;

/** Side and gap of the pieces in a row of `count`: 2r at the picture's scale, shrunk evenly to fit 515 points. */
export function rowMetrics(count: number, side: number): { side: number; gap: number; width: number } {
  let gap = ROW_GAP;
  let width = side * count + gap * (count - 1);
  if (width > ROW_WIDTH) {
    const shrink = ROW_WIDTH / width;
    side *= shrink;
    gap *= shrink;
    width = ROW_WIDTH;
  }
  return { side, gap, width };
}
