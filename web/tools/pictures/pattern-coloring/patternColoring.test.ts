import { describe, expect, it } from 'vitest';
import { blankRaster, type RasterImage } from '../../../kit/raster';
import { readPatternParams } from './patternParams';
import { buildPatternPage, patternPageCount } from './patternRows';
import { colouredShape, hollowShape, isFilledShape, tintOutline } from './tint';

const settings = (params: Record<string, unknown>) => readPatternParams(params);

describe('pattern rows', () => {
  it('reproduces the seeded fruit rows and colours', () => {
    const page = buildPatternPage(settings({ seed: 1, topic: 'fruits', patternType: 'AB', rows: 5 }), 0);
    expect(page.rows.map((row) => [row.slug, ...row.colors])).toEqual([
      ['kiwi', '#F39C12', '#27AE60'],
      ['coconut', '#9B59B6', '#F1C40F'],
      ['blueberries', '#3498DB', '#E91E63'],
      ['grapes', '#F39C12', '#16A085'],
      ['orange-fruit', '#3498DB', '#F39C12'],
    ]);
    expect(page.rows[0]).toMatchObject({ slots: [0, 1, 0, 1, 0, 1, 0, 1, 0, 1], filledCount: 6 });
  });

  it.each([
    [{ patternType: 'ABC', cycles: 4 }, 12, 6],
    [{ patternType: 'AB', cycles: 1 }, 2, 2],
    [{ patternType: 'AABB', cycles: 6 }, 24, 16],
    [{ patternType: 'AB', cycles: 0 }, 2, 2],
  ])('slots of %j: %i cells, %i coloured', (params, cells, filled) => {
    const [row] = buildPatternPage(settings({ topic: 'fruits', ...params }), 0).rows;
    expect(row.slots).toHaveLength(cells);
    expect(row.filledCount).toBe(filled);
  });

  it('uses only two colours of four drawn for AABB and keeps a page free of repeats', () => {
    const page = buildPatternPage(settings({ patternType: 'AABB', topic: 'insects', rows: 6 }), 1);
    expect(page.rows.every((row) => row.colors.length === 4 && new Set(row.slots).size === 2)).toBe(true);
    expect(new Set(page.rows.map((row) => row.slug)).size).toBe(6);
  });

  it.each([
    [{ topic: 'random', rows: 4, count: 50 }, 3],
    [{ topic: 'random', rows: 5, count: 50 }, 2],
    [{ topic: 'random', rows: 6, count: 50 }, 2],
    [{ topic: 'fruits', rows: 5, count: 50 }, 4],
    [{ topic: 'nope', rows: 0, count: -3 }, 1],
  ])('caps pages of %j at %i', (params, pages) => {
    expect(patternPageCount(settings(params))).toBe(pages);
  });
});

/** A 12 × 12 picture: a ring of opaque black pixels (a line drawing) or a filled block. */
function fixture(kind: 'ring' | 'filled'): RasterImage {
  const image = blankRaster(12, 12);
  for (let y = 2; y <= 9; y++) {
    for (let x = 2; x <= 9; x++) {
      const edge = x === 2 || x === 9 || y === 2 || y === 9;
      if (kind === 'filled' || edge) image.data.set([0, 0, 0, 255], (y * 12 + x) * 4);
    }
  }
  return image;
}
const pixel = (image: RasterImage, x: number, y: number) => Array.from(image.data.slice((y * 12 + x) * 4, (y * 12 + x) * 4 + 4));

describe('tinting an outline', () => {
  it('fills the inside of a line drawing and keeps its lines', () => {
    const { image, filledStyle } = tintOutline(fixture('ring'), '#E74C3C');
    expect(filledStyle).toBe(false);
    expect(pixel(image, 5, 5)).toEqual([231, 76, 60, 255]);
    expect(pixel(image, 2, 5)).toEqual([0, 0, 0, 255]);
    expect(pixel(image, 0, 0)[3]).toBe(0);
  });

  it('colours a filled silhouette as a whole', () => {
    const { image, filledStyle, opaqueShare, insideShare } = tintOutline(fixture('filled'), '#3498DB');
    expect(filledStyle).toBe(true);
    expect(opaqueShare).toBeCloseTo(64 / 144);
    expect(insideShare).toBe(0);
    expect(pixel(image, 5, 5)).toEqual([52, 152, 219, 255]);
    expect(pixel(image, 11, 11)[3]).toBe(0);
  });
});

describe('cells a child can colour', () => {
  /** A 40 × 40 filled square from 5 to 34: a silhouette with room inside. */
  function square(): RasterImage {
    const image = blankRaster(40, 40);
    for (let y = 5; y < 35; y++) for (let x = 5; x < 35; x++) image.data.set([20, 20, 20, 255], (y * 40 + x) * 4);
    return image;
  }
  const at = (image: RasterImage, x: number, y: number) => Array.from(image.data.slice((y * 40 + x) * 4, (y * 40 + x) * 4 + 4));

  it('hollows a filled shape: a dark edge round a white inside, nothing outside', () => {
    const shape = square();
    expect(isFilledShape(shape)).toBe(true);
    const hollow = hollowShape(shape);
    expect(at(hollow, 20, 20)).toEqual([255, 255, 255, 255]);
    expect(at(hollow, 5, 20)).toEqual([40, 40, 40, 255]);
    expect(at(hollow, 2, 2)[3]).toBe(0);
    expect(isFilledShape(fixture('ring'))).toBe(false);
    // A thin bolt takes little of its square and encloses nothing: still a filled shape.
    const bolt = blankRaster(40, 40);
    for (let y = 2; y < 38; y++) for (let x = 18; x < 22; x++) bolt.data.set([0, 0, 0, 255], (y * 40 + x) * 4);
    expect(isFilledShape(bolt)).toBe(true);
  });

  it('colours a shape made from a picture inside its edge, so each cell shows the pattern colour', () => {
    const coloured = colouredShape(square(), '#E74C3C');
    expect(at(coloured, 20, 20)).toEqual([231, 76, 60, 255]);
    expect(at(coloured, 5, 20)).toEqual([40, 40, 40, 255]);
  });

  it('gives every row at least two colours to tell its cells apart', () => {
    for (let seed = 1; seed <= 200; seed++) {
      for (const patternType of ['AB', 'ABC', 'AABB']) {
        const page = buildPatternPage(settings({ seed, patternType }), seed % 3);
        for (const row of page.rows) expect(new Set(row.slots.map((slot) => row.colors[slot])).size).toBeGreaterThanOrEqual(2);
      }
    }
  });
});
