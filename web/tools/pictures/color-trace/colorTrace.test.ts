import { describe, expect, it } from 'vitest';
import { blankRaster, type RasterImage } from '../../../kit/raster';
import { buildColorTracePages, colorTraceMaxPages, colorTracePool } from './colorTracePages';
import { colorTracePageCountOf } from './colorTraceParams';
import { inkMask } from './outlineInk';

describe('colour tracing pages', () => {
  it('reproduces the seeded flower pages', () => {
    expect(buildColorTracePages('flowers', 3, 1).map((item) => [item.slug, item.zh, item.ambientTheme.title])).toEqual([
      ['maple-leaf', '枫叶', '梦幻花园'],
      ['cactus', '仙人掌', '魔法学院'],
      ['hibiscus', '木槿', '彩虹之上'],
    ]);
  });

  it.each([
    [{ topic: 'flowers', count: 20 }, 14],
    [{ topic: 'random', count: 1e6 }, 30],
    [{ topic: 'birds', count: 0 }, 1],
    [{ topic: 'nope', count: 'many' }, 6],
  ])('caps pages of %j at %i, as the panel does', (params, pages) => {
    expect(colorTracePageCountOf(params)).toBe(pages);
  });

  it('repeats no picture within the cap, for "random" too, and names each page by its own topic', () => {
    expect(colorTraceMaxPages('random')).toBe(30);
    const slugs = colorTracePool('random').map((item) => item.slug);
    expect(new Set(slugs).size).toBe(slugs.length);
    for (const seed of [1, 2, 3, 77, 4242]) {
      for (const topic of ['random', 'birds', 'fruits']) {
        const pages = buildColorTracePages(topic, 30, seed);
        expect(new Set(pages.map((p) => p.slug)).size, `${topic} ${seed}`).toBe(pages.length);
      }
      const random = buildColorTracePages('random', 30, seed);
      for (const item of random) expect(colorTracePool(item.topic).some((p) => p.slug === item.slug)).toBe(true);
    }
  });
});

describe('line drawing of a picture', () => {
  /** Rows of characters: '.' transparent, other letters opaque colours. */
  function picture(rows: string[]): RasterImage {
    const colours: Record<string, number[]> = { r: [230, 40, 40, 255], R: [215, 35, 35, 255], b: [30, 60, 220, 255] };
    const image = blankRaster(rows[0].length, rows.length);
    rows.forEach((row, y) => [...row].forEach((ch, x) => ch !== '.' && image.data.set(colours[ch], (y * row.length + x) * 4)));
    return image;
  }
  const draw = (mask: Uint8Array, w: number) => Array.from({ length: mask.length / w }, (_, y) => Array.from(mask.slice(y * w, y * w + w), (v) => (v ? '#' : '.')).join(''));

  it('inks the shape edge and strong colour changes, not gentle ones, thickened once', () => {
    const image = picture([
      '...............',
      '.rrrrrrrbbbbbb.',
      '.rrrrrrrbbbbbb.',
      '.rrrRrrrbbbbbb.',
      '.rrrrrrrbbbbbb.',
      '.rrrrrrrbbbbbb.',
      '.rrrrrrrbbbbbb.',
      '...............',
    ]);
    const rows = draw(inkMask(image), 15);
    expect(rows[0]).toBe('.#############.'); // the edge, thickened outwards
    expect(rows[3]).toBe('###...####..###'); // edge, the red-blue border (two pixels, thickened), no ink at the gentle spot
  });

  it('draws a fully opaque picture as a frame along its border', () => {
    const image = picture(['rrrrrrr', 'rrrrrrr', 'rrrrrrr', 'rrrrrrr', 'rrrrrrr', 'rrrrrrr', 'rrrrrrr']);
    expect(draw(inkMask(image), 7)).toEqual(['#######', '#######', '##...##', '##...##', '##...##', '#######', '#######']);
  });

  it('turns a one-pixel line into a three-pixel line', () => {
    const rows = Array.from({ length: 13 }, (_, y) => (y === 6 ? 'bbbbbbbbbbbbb' : 'rrrrrrrrrrrrr'));
    const drawn = draw(inkMask(picture(rows)), 13);
    // The blue row and the red rows beside it differ strongly (rows 5-7), thickened to rows 4-8.
    expect(drawn.slice(3, 10).map((row) => row.slice(4, 9))).toEqual(['.....', '#####', '#####', '#####', '#####', '#####', '.....']);
  });
});
