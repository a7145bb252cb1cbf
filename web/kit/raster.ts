// Pixel work behind one small interface: decode a PNG, draw an SVG, resample, encode a PNG. In the
// web view the page's canvas does it; the sheet tool and the tests hand in a Node implementation
// (kitEnvironment.raster). The pixel algorithms themselves are plain functions on RasterImage.

/** RGBA pixels, row by row from the top-left corner, four bytes per pixel, alpha not premultiplied. */
export interface RasterImage {
  width: number;
  height: number;
  data: Uint8ClampedArray;
}

export interface Raster {
  /** The picture at its natural size. Rejects on bytes that are not a PNG or when no canvas can be had. */
  decodePng(bytes: Uint8Array): Promise<RasterImage>;
  encodePng(image: RasterImage): Promise<Uint8Array>;
  /** SVG text drawn scaled to width × height. */
  renderSvg(svg: string, width: number, height: number): Promise<RasterImage>;
  /** The image drawn at another size with smoothing on. */
  resample(image: RasterImage, width: number, height: number): Promise<RasterImage>;
}

export function blankRaster(width: number, height: number): RasterImage {
  return { width, height, data: new Uint8ClampedArray(width * height * 4) };
}

/** A copy with the same size and pixels. */
export function copyRaster(image: RasterImage): RasterImage {
  return { width: image.width, height: image.height, data: new Uint8ClampedArray(image.data) };
}
