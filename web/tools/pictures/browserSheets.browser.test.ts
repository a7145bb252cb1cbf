import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { canvasRaster } from '../../kit/canvasRaster';
import { configureKit, kitEnvironment, resetKitEnvironment } from '../../kit/environment';
import { resetPictureCacheForTests } from '../../kit/pictures';
import { blankRaster } from '../../kit/raster';
import { pictureSheets } from './sheets';

// Every picture sheet made in the page itself, with the canvas doing the pixel work: a disc picture
// for every PNG address, a ring outline for every SVG address, no font (the Latin fonts).

const OUTLINE = '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32"><circle cx="16" cy="16" r="12" fill="none" stroke="#000" stroke-width="2"/></svg>';
let picture: Uint8Array;
const warnings: string[] = [];

beforeAll(async () => {
  const disc = blankRaster(64, 64);
  for (let y = 0; y < 64; y++) for (let x = 0; x < 64; x++) if (Math.hypot(x - 32, y - 32) < 24) disc.data.set([230, 120, 40, 255], (y * 64 + x) * 4);
  picture = await canvasRaster.encodePng(disc);
  resetPictureCacheForTests();
  configureKit({
    raster: canvasRaster,
    fontUrl: '/no-font-here.ttf',
    fetch: async (address) => {
      if (address.includes('no-font-here')) return new Response('missing', { status: 404 });
      if (address.split('?')[0].endsWith('.svg')) return new Response(OUTLINE, { headers: { 'Content-Type': 'image/svg+xml' } });
      return new Response(picture.slice(), { headers: { 'Content-Type': 'image/png' } });
    },
  });
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation((...args: unknown[]) => warnings.push(args.map(String).join(' ')));
});
afterAll(() => {
  resetKitEnvironment();
  resetPictureCacheForTests();
});

describe('picture sheets in the page', () => {
  it.each(pictureSheets.map(([generator]) => generator))('$code makes its default sheet with the canvas', async (generator) => {
    const params = { ...generator.defaultParams, ...(generator.code === 'matching' ? { mode: 'shadow' } : {}) };
    const bytes = await generator.generatePdf(params, {});
    expect(new TextDecoder().decode(bytes.slice(0, 5))).toBe('%PDF-');
    expect(kitEnvironment.raster).toBe(canvasRaster);
  });

  it('did every pixel pass without a failure', () => {
    const failures = warnings.filter((line) => /shadow_convert_failed|svg_render_failed|tinted_svg_failed|outline_failed|crop_failed|\[contour\]|outline_fallback_rect/.test(line));
    expect(failures).toEqual([]);
  });
});
