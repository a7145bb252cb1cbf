import { kitEnvironment } from '../../../kit/environment';
import { copyRaster, type RasterImage } from '../../../kit/raster';

// A picture's shadow for the matching sheets: every pixel that is not fully transparent becomes
// grey, its alpha unchanged, so the outline stays soft at the edges.

export const SHADOW_GREY = 60;

export function silhouettePixels(image: RasterImage): RasterImage {
  const out = copyRaster(image);
  const d = out.data;
  for (let o = 0; o < d.length; o += 4) {
    if (d[o + 3] > 0) {
      d[o] = SHADOW_GREY;
      d[o + 1] = SHADOW_GREY;
      d[o + 2] = SHADOW_GREY;
    }
  }
  return out;
}

// Remembered by picture bytes for the life of the page; failures are tried again next time.
const shadows = new WeakMap<Uint8Array, Uint8Array>();

export async function toSilhouette(png: Uint8Array): Promise<Uint8Array | null> {
  const known = shadows.get(png);
  if (known) return known;
  try {
    const image = await kitEnvironment.raster.decodePng(png);
    const bytes = await kitEnvironment.raster.encodePng(silhouettePixels(image));
    shadows.set(png, bytes);
    return bytes;
  } catch (error) {
    console.warn('[matching] shadow_convert_failed', error);
    return null;
  }
}
