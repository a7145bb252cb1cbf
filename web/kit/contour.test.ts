import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { nodeRaster } from '../../scripts/nodeRaster';
import { extractContour, offsetPolygon, polygonToSvgPath, resetContourCacheForTests, simplifyClosed, traceContours, mooreTrace, type ContourResult } from './contour';
import { configureKit, resetKitEnvironment } from './environment';
import { blankRaster, type RasterImage } from './raster';

/** A transparent picture with opaque rectangles [x0, y0, x1, y1] (inclusive pixel ranges). */
function picture(width: number, height: number, boxes: Array<[number, number, number, number]>): RasterImage {
  const image = blankRaster(width, height);
  for (const [x0, y0, x1, y1] of boxes) {
    for (let y = y0; y <= y1; y++) for (let x = x0; x <= x1; x++) image.data[(y * width + x) * 4 + 3] = 255;
  }
  return image;
}

function traced(image: RasterImage): ContourResult {
  const report = traceContours(image);
  if ('reason' in report) throw new Error(report.reason);
  return report.result;
}

describe('contour tracer on pixel fixtures', () => {
  it('traces a 10 × 10 square near the edge to its border, simplified and offset as a square', () => {
    const square = picture(20, 20, [[5, 5, 14, 14]]);
    const mask = Array.from({ length: 400 }, (_, i) => square.data[i * 4 + 3] > 64);
    const trace = mooreTrace(20, 20, (i) => mask[i]);
    expect(trace).toHaveLength(36);
    expect(trace.slice(0, 3)).toEqual([{ x: 5, y: 5 }, { x: 6, y: 5 }, { x: 7, y: 5 }]); // clockwise on screen
    const simplified = simplifyClosed(trace, 2.5);
    expect(simplified).toEqual([{ x: 5, y: 5 }, { x: 14, y: 5 }, { x: 14, y: 14 }, { x: 5, y: 14 }, { x: 5, y: 6 }]);
    // The whole pass gives the same outline: no wedge grows toward the picture's corner.
    expect(traced(square).polygons).toEqual([simplified]);
    const grown = offsetPolygon(simplified, 6).map((p) => ({ x: Math.round(p.x * 1e6) / 1e6, y: Math.round(p.y * 1e6) / 1e6 }));
    expect(grown).toEqual([{ x: -1, y: -1 }, { x: 20, y: -1 }, { x: 20, y: 20 }, { x: -1, y: 20 }, { x: -1, y: 6 }]);
  });

  it('merges parts closer than the closing and keeps farther ones apart', () => {
    const pair = (gap: number) => picture(80, 40, [[5, 10, 24, 29], [25 + gap, 10, 44 + gap, 29]]);
    expect(traced(pair(12)).polygons).toHaveLength(1);
    expect(traced(pair(13)).polygons).toHaveLength(2);
  });

  it('gives small parts no outline of their own', () => {
    // 8 × 8 = 64 pixels: under 80 after closing, so only the big part is outlined.
    expect(traced(picture(100, 60, [[5, 5, 44, 44], [70, 5, 77, 12]])).polygons).toHaveLength(1);
    // Above 80 pixels but under 5 % of a large part.
    expect(traced(picture(200, 120, [[2, 2, 109, 109], [150, 5, 159, 14]])).polygons).toHaveLength(1);
    // Two large parts, largest first.
    const two = traced(picture(120, 60, [[5, 5, 24, 24], [60, 5, 109, 54]]));
    expect(two.polygons).toHaveLength(2);
    expect(two.polygon[0].x).toBe(60);
  });

  it('reports too little foreground', () => {
    expect(traceContours(picture(30, 30, []))).toEqual({ reason: 'too_few_foreground', foreground: 0 });
    expect(traceContours(picture(30, 30, [[0, 0, 6, 6]]))).toEqual({ reason: 'too_few_foreground', foreground: 49 });
  });

  it('writes SVG path text with two decimals', () => {
    expect(polygonToSvgPath([{ x: 1, y: 2 }, { x: 3.5, y: 2 }, { x: 3, y: 4.25 }])).toBe('M1.00 2.00 L3.50 2.00 L3.00 4.25 Z');
    expect(polygonToSvgPath([])).toBe('');
  });
});

describe('extractContour', () => {
  beforeEach(() => {
    configureKit({ raster: nodeRaster });
    resetContourCacheForTests();
    vi.spyOn(console, 'info').mockImplementation(() => {});
    vi.spyOn(console, 'warn').mockImplementation(() => {});
  });
  afterEach(() => resetKitEnvironment());

  it('decodes a PNG once per key, failures included', async () => {
    const png = await nodeRaster.encodePng(picture(20, 20, [[5, 5, 14, 14]]));
    const decode = vi.spyOn(nodeRaster, 'decodePng');
    const first = await extractContour(png, 'cutout:square');
    expect(first?.imgW).toBe(20);
    expect(await extractContour(png, 'cutout:square')).toBe(first);
    const empty = await nodeRaster.encodePng(picture(20, 20, []));
    expect(await extractContour(empty, 'cutout:empty')).toBeNull();
    expect(await extractContour(empty, 'cutout:empty')).toBeNull();
    expect(await extractContour(new Uint8Array([1, 2, 3]), 'cutout:junk')).toBeNull();
    expect(decode).toHaveBeenCalledTimes(3);
    expect(console.warn).toHaveBeenCalledWith('[contour] too_few_foreground key=cutout:empty fg=0');
  });
});
