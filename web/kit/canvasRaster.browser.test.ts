import { describe, expect, it } from 'vitest';
import { canvasRaster } from './canvasRaster';
import { blankRaster } from './raster';

describe('the canvas raster', () => {
  it('encodes and decodes pixels through the page canvas', async () => {
    const image = blankRaster(4, 3);
    for (let i = 0; i < 12; i++) image.data.set(i % 2 ? [200, 40, 10, 255] : [0, 0, 0, 0], i * 4);
    const png = await canvasRaster.encodePng(image);
    expect(Array.from(png.slice(1, 4), (c) => String.fromCharCode(c)).join('')).toBe('PNG');
    const back = await canvasRaster.decodePng(png);
    expect([back.width, back.height]).toEqual([4, 3]);
    expect(Array.from(back.data.slice(4, 8))).toEqual([200, 40, 10, 255]);
    expect(back.data[3]).toBe(0);
  });

  it('draws SVG text at the asked size and resamples smoothly', async () => {
    const svg = '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect x="2" y="2" width="6" height="6" fill="#000"/></svg>';
    const drawn = await canvasRaster.renderSvg(svg, 40, 40);
    expect([drawn.width, drawn.height]).toEqual([40, 40]);
    expect(drawn.data[3]).toBe(0);
    expect(drawn.data[(20 * 40 + 20) * 4 + 3]).toBe(255);
    const doubled = await canvasRaster.resample(drawn, 80, 80);
    expect([doubled.width, doubled.height]).toEqual([80, 80]);
    expect(doubled.data[(40 * 80 + 40) * 4 + 3]).toBe(255);
  });

  it('rejects bytes that are not a picture', async () => {
    await expect(canvasRaster.decodePng(new Uint8Array([1, 2, 3]))).rejects.toThrow();
    await expect(canvasRaster.renderSvg('not svg', 8, 8)).rejects.toThrow('img_onerror');
  });
});
