import { kitEnvironment } from '../../../kit/environment';
import { blankRaster, type RasterImage } from '../../../kit/raster';

// The peeking part of an animal: the top rows of the picture's visible area.

const VISIBLE_ALPHA = 32;

/** The top `fraction` of the box around the pixels with alpha above 32, or null when none is visible. */
export function cropTopPixels(image: RasterImage, fraction: number): RasterImage | null {
  const { width: w, height: h, data } = image;
  let x0 = w;
  let y0 = h;
  let x1 = -1;
  let y1 = -1;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (data[(y * w + x) * 4 + 3] <= VISIBLE_ALPHA) continue;
      if (x < x0) x0 = x;
      if (x > x1) x1 = x;
      if (y < y0) y0 = y;
      if (y > y1) y1 = y;
    }
  }
  if (x1 < 0) return null;
  const boxWidth = x1 - x0 + 1;
  const cut = Math.max(1, Math.round((y1 - y0 + 1) * fraction));
  const out = blankRaster(boxWidth, cut);
  for (let y = 0; y < cut; y++) {
    const from = ((y0 + y) * w + x0) * 4;
    out.data.set(data.subarray(from, from + boxWidth * 4), y * boxWidth * 4);
  }
  return out;
}

// Remembered per picture for the life of the page, a failure too (as null).
const crops = new WeakMap<Uint8Array, Promise<Uint8Array | null>>();

export function cropImageTop(png: Uint8Array, fraction: number, key: string): Promise<Uint8Array | null> {
  let known = crops.get(png);
  if (!known) {
    known = (async () => {
      try {
        const cropped = cropTopPixels(await kitEnvironment.raster.decodePng(png), fraction);
        return cropped ? await kitEnvironment.raster.encodePng(cropped) : null;
      } catch (error) {
        console.warn(`[peekaboo] crop_failed key=${key}`, error);
        return null;
      }
    })();
    crops.set(png, known);
  }
  return known;
}
