import { blankRaster, type RasterImage } from '../../../kit/raster';

// The line drawing of a colour picture: the edge of its shape and its strong colour changes become
// black lines on white. The picture is first drawn at twice its size, so the lines come out fine.

const BACKGROUND_ALPHA = 64;
const COLOUR_STEP = 28;

/** 1 for ink pixels: opaque pixels at the shape's edge or at a strong colour change, thickened once. */
export function inkMask(image: RasterImage): Uint8Array {
  const { width: w, height: h, data } = image;
  const ink = new Uint8Array(w * h);
  const alphaAt = (x: number, y: number) => (x < 0 || y < 0 || x >= w || y >= h ? 0 : data[(y * w + x) * 4 + 3]);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const o = (y * w + x) * 4;
      if (data[o + 3] < BACKGROUND_ALPHA) continue;
      const neighbours: Array<[number, number]> = [[x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]];
      let edge = false;
      let step = 0;
      for (const [nx, ny] of neighbours) {
        if (alphaAt(nx, ny) < BACKGROUND_ALPHA) {
          edge = true;
          break;
        }
        const n = (ny * w + nx) * 4;
        step = Math.max(step, Math.abs(data[o] - data[n]), Math.abs(data[o + 1] - data[n + 1]), Math.abs(data[o + 2] - data[n + 2]));
      }
      if (edge || step > COLOUR_STEP) ink[y * w + x] = 1;
    }
  }
  const thick = ink.slice();
  for (let i = 0; i < ink.length; i++) {
    if (!ink[i]) continue;
    const x = i % w;
    if (x > 0) thick[i - 1] = 1;
    if (x < w - 1) thick[i + 1] = 1;
    if (i >= w) thick[i - w] = 1;
    if (i < w * (h - 1)) thick[i + w] = 1;
  }
  return thick;
}

/** Black ink on white, every pixel opaque. */
export function inkImage(mask: Uint8Array, width: number, height: number): RasterImage {
  const out = blankRaster(width, height);
  for (let i = 0; i < mask.length; i++) {
    const v = mask[i] ? 0 : 255;
    out.data[i * 4] = v;
    out.data[i * 4 + 1] = v;
    out.data[i * 4 + 2] = v;
    out.data[i * 4 + 3] = 255;
  }
  return out;
}
