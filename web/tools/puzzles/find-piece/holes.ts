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
 * an opaque pixel, at least 2.1 radii from every other hole, and cutting a piece unlike every
 * other piece. A small, thin or plain shape may hold fewer; each of the two rounds of the search
 * (spots with detail, then any spot) gives up after 600 tries per hole asked for.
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
  const looks: Float32Array[] = [];
  // First only spots with detail of their own; when the picture has too few, plain spots too.
  // Either way no piece may look like another one: two pieces that fit one hole are two answers.
  for (const needDetail of [true, false]) {
    const budget = tries + count * TRIES_PER_HOLE;
    while (holes.length < count && tries < budget) {
      tries++;
      const x = minX + inset + random() * (bw - 2 * inset);
      const y = minY + inset + random() * (bh - 2 * inset);
      if (x - r < minX || x + r > maxX || y - r < minY || y + r > maxY) continue;
      if (image.data[(Math.floor(y) * image.width + Math.floor(x)) * 4 + 3] < SOLID_ALPHA) continue;
      if (holes.some((hole) => Math.hypot(hole.x - x, hole.y - y) < HOLE_SPACING * r)) continue;
      const look = pieceLook(image, { x, y, r });
      if (needDetail && !hasDetail(look)) continue;
      if (looks.some((other) => piecesAlike(other, look))) continue;
      holes.push({ x, y, r });
      looks.push(look);
    }
    if (holes.length === count) break;
  }
  return { holes, radius: r, tries, box };
}

const LOOK_SIDE = 8;

/**
 * What a piece shows: its disc sampled on an 8 × 8 grid, each sample's colour laid on white paper
 * (outside the disc: white), as the child sees the cut-out piece.
 */
export function pieceLook(image: RasterImage, { x, y, r }: Hole): Float32Array {
  const look = new Float32Array(LOOK_SIDE * LOOK_SIDE * 3).fill(255);
  for (let j = 0; j < LOOK_SIDE; j++) {
    for (let i = 0; i < LOOK_SIDE; i++) {
      const dx = ((i + 0.5) / LOOK_SIDE) * 2 - 1;
      const dy = ((j + 0.5) / LOOK_SIDE) * 2 - 1;
      if (dx * dx + dy * dy > 1) continue;
      const px = Math.min(image.width - 1, Math.max(0, Math.floor(x + dx * r)));
      const py = Math.min(image.height - 1, Math.max(0, Math.floor(y + dy * r)));
      const o = (py * image.width + px) * 4;
      const alpha = image.data[o + 3] / 255;
      for (let c = 0; c < 3; c++) look[(j * LOOK_SIDE + i) * 3 + c] = image.data[o + c] * alpha + 255 * (1 - alpha);
    }
  }
  return look;
}

/** Mean difference per colour channel under which two pieces count as the same. */
const ALIKE_BELOW = 12;
/** Spread of brightness over a piece above which it shows detail (an edge, an eye, a stripe). */
const DETAIL_ABOVE = 18;

export function piecesAlike(a: Float32Array, b: Float32Array): boolean {
  let difference = 0;
  for (let k = 0; k < a.length; k++) difference += Math.abs(a[k] - b[k]);
  return difference / a.length < ALIKE_BELOW;
}

/** The samples of the 8 × 8 grid that fall inside the piece's disc. */
const IN_DISC = Array.from({ length: LOOK_SIDE * LOOK_SIDE }, (_, k) => {
  const dx = (((k % LOOK_SIDE) + 0.5) / LOOK_SIDE) * 2 - 1;
  const dy = ((Math.floor(k / LOOK_SIDE) + 0.5) / LOOK_SIDE) * 2 - 1;
  return dx * dx + dy * dy <= 1;
});

function hasDetail(look: Float32Array): boolean {
  const brightness: number[] = [];
  for (let k = 0; k < LOOK_SIDE * LOOK_SIDE; k++) {
    if (IN_DISC[k]) brightness.push((look[k * 3] + look[k * 3 + 1] + look[k * 3 + 2]) / 3);
  }
  const mean = brightness.reduce((sum, v) => sum + v, 0) / brightness.length;
  const spread = Math.sqrt(brightness.reduce((sum, v) => sum + (v - mean) ** 2, 0) / brightness.length);
  return spread > DETAIL_ABOVE;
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
