import { kitEnvironment } from '../../../kit/environment';
import { blankRaster, copyRaster, type RasterImage } from '../../../kit/raster';
import { pickHoles, type Hole } from './holes';

// The pixel work: the picture with its holes punched out and one round piece per hole. Circles are
// drawn with their edge pixels blended by coverage, as a canvas draws them, so a piece laid over its
// hole fills it exactly.

type Rgba = readonly [r: number, g: number, b: number, a: number];

const HOLE_FILL: Rgba = [255, 255, 255, 1];
const HOLE_EDGE: Rgba = [120, 120, 120, 0.85];
const PIECE_EDGE: Rgba = [214, 140, 170, 0.95];
/** The piece's outline sits this far inside its edge so that none of it is clipped. */
const PIECE_EDGE_INSET = 0.8;

/** Blends a colour over one pixel with the given coverage (source-over, alpha not premultiplied). */
function blend(image: RasterImage, x: number, y: number, [r, g, b, a]: Rgba, coverage: number): void {
  const sa = a * coverage;
  if (sa <= 0) return;
  const i = (y * image.width + x) * 4;
  const d = image.data;
  const da = d[i + 3] / 255;
  const outA = sa + da * (1 - sa);
  const mix = (source: number, under: number) => (source * sa + under * da * (1 - sa)) / outA;
  d[i] = mix(r, d[i]);
  d[i + 1] = mix(g, d[i + 1]);
  d[i + 2] = mix(b, d[i + 2]);
  d[i + 3] = outA * 255;
}

const clamp01 = (v: number) => Math.min(1, Math.max(0, v));

/** Visits every pixel within `reach` of (cx, cy) with its centre's distance to that point. */
function aroundCircle(image: RasterImage, cx: number, cy: number, reach: number, visit: (x: number, y: number, distance: number) => void): void {
  const x0 = Math.max(0, Math.floor(cx - reach));
  const x1 = Math.min(image.width - 1, Math.ceil(cx + reach));
  const y0 = Math.max(0, Math.floor(cy - reach));
  const y1 = Math.min(image.height - 1, Math.ceil(cy + reach));
  for (let y = y0; y <= y1; y++) for (let x = x0; x <= x1; x++) visit(x, y, Math.hypot(x + 0.5 - cx, y + 0.5 - cy));
}

function strokeCircle(image: RasterImage, cx: number, cy: number, radius: number, lineWidth: number, color: Rgba): void {
  const half = lineWidth / 2;
  aroundCircle(image, cx, cy, radius + half + 1, (x, y, d) => blend(image, x, y, color, clamp01(half - Math.abs(d - radius) + 0.5)));
}

/** The picture with every hole filled white and outlined in grey. */
export function punchHoles(image: RasterImage, holes: readonly Hole[]): RasterImage {
  const out = copyRaster(image);
  for (const { x, y, r } of holes) {
    aroundCircle(out, x, y, r + 1, (px, py, d) => blend(out, px, py, HOLE_FILL, clamp01(r - d + 0.5)));
    strokeCircle(out, x, y, r, Math.max(1.5, 0.05 * r), HOLE_EDGE);
  }
  return out;
}

/** The disc of the picture under one hole, on a square of ceil(2r) pixels, with a pink edge. */
export function cutPiece(image: RasterImage, { x, y, r }: Hole): RasterImage {
  const side = Math.ceil(2 * r);
  const centre = side / 2;
  const piece = blankRaster(side, side);
  for (let py = 0; py < side; py++) {
    for (let px = 0; px < side; px++) {
      const coverage = clamp01(r - Math.hypot(px + 0.5 - centre, py + 0.5 - centre) + 0.5);
      if (coverage <= 0) continue;
      const sx = Math.floor(x - centre + px + 0.5);
      const sy = Math.floor(y - centre + py + 0.5);
      if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
      const from = (sy * image.width + sx) * 4;
      const to = (py * side + px) * 4;
      piece.data[to] = image.data[from];
      piece.data[to + 1] = image.data[from + 1];
      piece.data[to + 2] = image.data[from + 2];
      piece.data[to + 3] = image.data[from + 3] * coverage;
    }
  }
  strokeCircle(piece, centre, centre, r - PIECE_EDGE_INSET, Math.max(1, 0.05 * r), PIECE_EDGE);
  return piece;
}

export interface CutPicture {
  main: Uint8Array;
  pieces: Uint8Array[];
  holes: Hole[];
  width: number;
  height: number;
}

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

export function isPng(bytes: Uint8Array): boolean {
  return bytes.length > PNG_SIGNATURE.length && PNG_SIGNATURE.every((b, i) => bytes[i] === b);
}

// A live preview makes the same sheet again on every change of an unrelated setting: the cut of a
// picture is remembered per fetched picture for the life of the page (a failure is not).
const cuts = new WeakMap<Uint8Array, Map<string, Promise<CutPicture>>>();

/** `cutPuzzleHoles`, once per picture, hole count, radius and seed. */
export function cutPuzzleHolesOnce(bytes: Uint8Array, count: number, radiusFactor: number, seed: number): Promise<CutPicture> {
  let known = cuts.get(bytes);
  if (!known) cuts.set(bytes, (known = new Map()));
  const key = `${count}/${radiusFactor}/${seed}`;
  let cut = known.get(key);
  if (!cut) {
    const made = cutPuzzleHoles(bytes, count, radiusFactor, seed);
    made.catch(() => known.delete(key));
    known.set(key, (cut = made));
  }
  return cut;
}

/**
 * Punches the holes into a picture's PNG and cuts the pieces, as new PNGs. A picture that is not a
 * PNG is the caller's to treat as missing; a canvas that cannot decode or encode rejects.
 */
export async function cutPuzzleHoles(bytes: Uint8Array, count: number, radiusFactor: number, seed: number): Promise<CutPicture> {
  const raster = kitEnvironment.raster;
  let image: RasterImage;
  try {
    image = await raster.decodePng(bytes);
  } catch (error) {
    throw new Error('[find-piece] canvas ctx unavailable', { cause: error });
  }
  const { holes, radius, tries } = pickHoles(image, count, radiusFactor, seed);
  console.info(`[find-piece] holes_picked=${holes.length}/${count} tries=${tries} radius=${radius}`);
  const encode = async (picture: RasterImage) => {
    try {
      return await raster.encodePng(picture);
    } catch (error) {
      throw new Error('[find-piece] toBlob null', { cause: error });
    }
  };
  const main = await encode(punchHoles(image, holes));
  const pieces = await Promise.all(holes.map((hole) => encode(cutPiece(image, hole))));
  return { main, pieces, holes, width: image.width, height: image.height };
}
