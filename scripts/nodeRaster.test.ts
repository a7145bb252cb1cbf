import { describe, expect, it } from 'vitest';
import { blankRaster } from '../web/kit/raster';
import { nodeRaster } from './nodeRaster';

describe('the Node raster', () => {
  it('encodes RGBA pixels as a PNG that decodes to the same pixels, alpha untouched', async () => {
    const image = blankRaster(3, 2);
    image.data.set([1, 2, 3, 4, 250, 0, 0, 255, 0, 0, 0, 0, 9, 9, 9, 9, 10, 20, 30, 40, 255, 255, 255, 255]);
    const back = await nodeRaster.decodePng(await nodeRaster.encodePng(image));
    expect(back).toEqual(image);
  });

  it('draws an SVG at the asked size, outside the shape transparent', async () => {
    const svg = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 20"><rect x="2" y="2" width="6" height="16" fill="#000"/></svg>';
    const image = await nodeRaster.renderSvg(svg, 40, 40);
    expect([image.width, image.height]).toEqual([40, 40]);
    expect(image.data[3]).toBe(0);
    expect(image.data[(20 * 40 + 20) * 4 + 3]).toBe(255);
  });

  it('doubles a picture with smooth steps and keeps flat areas flat', async () => {
    const image = blankRaster(2, 1);
    image.data.set([0, 0, 0, 255, 200, 200, 200, 255]);
    const doubled = await nodeRaster.resample(image, 4, 2);
    expect(Array.from({ length: 4 }, (_, x) => doubled.data[x * 4])).toEqual([0, 50, 150, 200]);
    expect(doubled.data[7]).toBe(255);
  });

  it('rejects bytes that are not a PNG', async () => {
    await expect(nodeRaster.decodePng(new Uint8Array([1, 2, 3]))).rejects.toThrow();
  });
});
