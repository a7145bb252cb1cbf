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
  const queue = new Int32Array(w * h);
  let head = 0;
  let tail = 0;
  const visit = (i: number) => {
    if (!outside[i] && data[i * 4 + 3] < OPAQUE) {
      outside[i] = 1;
      queue[tail++] = i;
    }
  };
  if (w > 0 && h > 0) for (const i of [0, w - 1, (h - 1) * w, h * w - 1]) visit(i);
  while (head < tail) {
    const i = queue[head++];
    const x = i % w;
    if (x > 0) visit(i - 1);
    if (x < w - 1) visit(i + 1);
    if (i >= w) visit(i - w);
    if (i < w * (h - 1)) visit(i + w);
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
