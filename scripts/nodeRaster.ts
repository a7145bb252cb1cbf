// The raster of the sheet tool and the tests: PNG through the project's PNG codec, SVG through
// resvg (a native renderer shipped inside its npm package), resampling by bilinear filtering.
import { Resvg } from '@resvg/resvg-js';
import { UPNG } from '../web/kit/png';
import type { Raster, RasterImage } from '../web/kit/raster';

function decode(bytes: Uint8Array): RasterImage {
  const image = UPNG.decode(bytes.slice().buffer);
  const rgba = UPNG.toRGBA8(image)[0];
  return { width: image.width, height: image.height, data: new Uint8ClampedArray(rgba) };
}

/** Bilinear resampling on premultiplied colour, like a canvas drawing with smoothing on. */
export function resampleBilinear(image: RasterImage, width: number, height: number): RasterImage {
  const { width: sw, height: sh, data: src } = image;
  const out = new Uint8ClampedArray(width * height * 4);
  const sx = sw / width;
  const sy = sh / height;
  for (let y = 0; y < height; y++) {
    const fy = Math.min(sh - 1, Math.max(0, (y + 0.5) * sy - 0.5));
    const y0 = Math.floor(fy);
    const y1 = Math.min(sh - 1, y0 + 1);
    const wy = fy - y0;
    for (let x = 0; x < width; x++) {
      const fx = Math.min(sw - 1, Math.max(0, (x + 0.5) * sx - 0.5));
      const x0 = Math.floor(fx);
      const x1 = Math.min(sw - 1, x0 + 1);
      const wx = fx - x0;
      const corners: Array<[number, number]> = [
        [(y0 * sw + x0) * 4, (1 - wx) * (1 - wy)],
        [(y0 * sw + x1) * 4, wx * (1 - wy)],
        [(y1 * sw + x0) * 4, (1 - wx) * wy],
        [(y1 * sw + x1) * 4, wx * wy],
      ];
      let r = 0;
      let g = 0;
      let b = 0;
      let a = 0;
      for (const [i, w] of corners) {
        const alpha = src[i + 3] * w;
        r += src[i] * alpha;
        g += src[i + 1] * alpha;
        b += src[i + 2] * alpha;
        a += alpha;
      }
      const o = (y * width + x) * 4;
      if (a > 0) {
        out[o] = r / a;
        out[o + 1] = g / a;
        out[o + 2] = b / a;
      }
      out[o + 3] = a;
    }
  }
  return { width, height, data: out };
}

export const nodeRaster: Raster = {
  async decodePng(bytes) {
    return decode(bytes);
  },
  async encodePng(image) {
    const data = new Uint8Array(image.data); // a copy: the codec wants a whole buffer of its own
    return new Uint8Array(UPNG.encode([data.buffer], image.width, image.height, 0));
  },
  async renderSvg(svg, width, height) {
    const rendered = new Resvg(svg, { fitTo: { mode: 'width', value: width }, background: 'rgba(0,0,0,0)' }).render();
    const image: RasterImage = { width: rendered.width, height: rendered.height, data: new Uint8ClampedArray(rendered.pixels) };
    return image.width === width && image.height === height ? image : resampleBilinear(image, width, height);
  },
  async resample(image, width, height) {
    return resampleBilinear(image, width, height);
  },
};
