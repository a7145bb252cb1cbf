import { copyRaster, type RasterImage } from '../../../kit/raster';

// Colouring an outline drawing: the inside of the shape (everything not reachable from the
// corners through transparent pixels) is filled with the colour; the lines keep theirs.

const OPAQUE = 32;

export interface TintResult {
  image: RasterImage;
  /** The picture is a filled silhouette rather than a line drawing: it is coloured as a whole. */
  filledStyle: boolean;
  opaqueShare: number;
  insideShare: number;
}

/** "#E74C3C" → [231, 76, 60]. */
export function hexColor(hex: string): [number, number, number] {
  const n = Number.parseInt(hex.replace('#', ''), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

/** 1 for pixels reached from the four corners through pixels with alpha below 32 (4-neighbourhood). */
export function outsideMask(image: RasterImage): Uint8Array {
  const { width: w, height: h, data } = image;
  const outside = new Uint8Array(w * h);
  if (w === 0 || h === 0) return outside;
  const queue = new Int32Array(w * h);
  let tail = 0;
  for (const i of [0, w - 1, (h - 1) * w, h * w - 1]) {
    if (!outside[i] && data[i * 4 + 3] < OPAQUE) {
      outside[i] = 1;
      queue[tail++] = i;
    }
  }
  for (let head = 0; head < tail; head++) {
    const i = queue[head];
    const x = i % w;
    // Left, right, up, down: each neighbour inside the picture, transparent and not yet reached.
    if (x > 0 && !outside[i - 1] && data[(i - 1) * 4 + 3] < OPAQUE) (outside[i - 1] = 1), (queue[tail++] = i - 1);
    if (x < w - 1 && !outside[i + 1] && data[(i + 1) * 4 + 3] < OPAQUE) (outside[i + 1] = 1), (queue[tail++] = i + 1);
    if (i >= w && !outside[i - w] && data[(i - w) * 4 + 3] < OPAQUE) (outside[i - w] = 1), (queue[tail++] = i - w);
    if (i < w * (h - 1) && !outside[i + w] && data[(i + w) * 4 + 3] < OPAQUE) (outside[i + w] = 1), (queue[tail++] = i + w);
  }
  return outside;
}

export function tintOutline(image: RasterImage, hex: string): TintResult {
  const [r, g, b] = hexColor(hex);
  const outside = outsideMask(image);
  const total = image.width * image.height;
  let opaque = 0;
  let inside = 0;
  for (let i = 0; i < total; i++) {
    if (image.data[i * 4 + 3] >= OPAQUE) opaque++;
    else if (!outside[i]) inside++;
  }
  const insideShare = total > 0 ? inside / total : 0;
  const opaqueShare = total > 0 ? opaque / total : 0;
  const filledStyle = insideShare < 0.08 && opaqueShare > 0.25;
  const out = copyRaster(image);
  const d = out.data;
  for (let i = 0; i < total; i++) {
    const o = i * 4;
    if (image.data[o + 3] >= OPAQUE) {
      if (filledStyle) {
        d[o] = r;
        d[o + 1] = g;
        d[o + 2] = b;
      }
    } else if (!outside[i]) {
      d[o] = r;
      d[o + 1] = g;
      d[o + 2] = b;
      d[o + 3] = 255;
    } else {
      d[o + 3] = 0;
    }
  }
  return { image: out, filledStyle, opaqueShare, insideShare };
}

/** How far into a filled shape, in pixels, its drawn edge reaches when the shape is hollowed. */
const EDGE = 4;

/** Whether an outline drawing is a filled silhouette (a black bolt) rather than lines round a space. */
export function isFilledShape(image: RasterImage): boolean {
  // Lines round a space enclose more than they take; a bolt or a blot encloses next to nothing.
  const { opaqueShare, insideShare } = tintOutline(image, '#000000');
  return opaqueShare > 0.01 && insideShare < 0.5 * opaqueShare;
}

/**
 * A shape a child can colour in: its edge in black and its inside white. Made from a filled
 * silhouette, or from a colour picture that has no line drawing, by the shape's opaque pixels.
 */
export function hollowShape(image: RasterImage): RasterImage {
  const { width: w, height: h, data } = image;
  const out = copyRaster(image);
  const opaque = (x: number, y: number) => x >= 0 && y >= 0 && x < w && y < h && data[(y * w + x) * 4 + 3] >= OPAQUE;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const o = (y * w + x) * 4;
      if (!opaque(x, y)) {
        out.data[o + 3] = 0;
        continue;
      }
      let edge = false;
      for (let dy = -EDGE; dy <= EDGE && !edge; dy++) {
        for (let dx = -EDGE; dx <= EDGE && !edge; dx++) if (dx * dx + dy * dy <= EDGE * EDGE && !opaque(x + dx, y + dy)) edge = true;
      }
      const ink = edge ? 40 : 255;
      out.data[o] = ink;
      out.data[o + 1] = ink;
      out.data[o + 2] = ink;
      out.data[o + 3] = 255;
    }
  }
  return out;
}

/** The shape's opaque pixels in one colour, with a dark edge so the colours read as one picture. */
export function colouredShape(image: RasterImage, hex: string): RasterImage {
  const [r, g, b] = hexColor(hex);
  const out = hollowShape(image);
  for (let i = 0; i < out.width * out.height; i++) {
    const o = i * 4;
    if (out.data[o + 3] > 0 && out.data[o] === 255) {
      out.data[o] = r;
      out.data[o + 1] = g;
      out.data[o + 2] = b;
    }
  }
  return out;
}
