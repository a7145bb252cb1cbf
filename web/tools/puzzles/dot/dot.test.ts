import { describe, expect, it, vi } from 'vitest';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { dotOutlines } from './dotOutlines';
import { dotPageThemes, FIGURE_BOX, placedDots } from './dotPages';
import { readDotParams } from './dotParams';
import { dotShapeRegistry, samplePathPoints } from './dotShapes';
import { dotThemes } from './dotTables';

const themeOf = (key: string) => dotThemes.find((theme) => theme.key === key)!;

/** The number of dots a theme's figure has, as its builder promises. */
function expectedDots(shapeKey: string, points: number): number {
  if (['circle', 'heart', 'butterfly'].includes(shapeKey) || shapeKey.endsWith('_svg')) return points;
  if (shapeKey === 'star') return 2 * points;
  if (shapeKey === 'crown') return 2 * points + 3;
  return { house: 7, fish: 21, cat: 25, rabbit: 22, bird: 24, turtle: 29, dog: 30, car: 22, tree: 24, whale: 30 }[shapeKey]!;
}

describe('connect-the-dots pages', () => {
  it('seed 1, easy, random, 7 pages: the stated themes', () => {
    expect(dotPageThemes(readDotParams({ seed: 1 })).map((theme) => theme.key)).toEqual([
      'flower5_t',
      'mountain_t',
      'crown',
      'star',
      'shootstar_s',
      'clock_c',
      'orange_c',
    ]);
  });

  it('a chosen theme fills every page; an unknown one reads as random', () => {
    expect(new Set(dotPageThemes(readDotParams({ themeKey: 'star', count: 20 })).map((t) => t.key))).toEqual(new Set(['star']));
    expect(dotPageThemes(readDotParams({ themeKey: 'spaceship', count: 3, difficulty: 'hard' })).every((t) => t.level === 'hard')).toBe(true);
  });

  it('numbers the house from its bottom-left corner, right, up the wall and over the roof', () => {
    expect(placedDots(themeOf('house')).map(({ x, y }) => [x, y])).toEqual([
      [155, 236.3125],
      [440, 236.3125],
      [440, 402.5625],
      [499.375, 402.5625],
      [297.5, 580.6875],
      [95.625, 402.5625],
      [155, 402.5625],
    ]);
  });

  it('gives every theme the dots its figure promises, all inside the figure box', () => {
    expect(dotThemes).toHaveLength(80);
    expect(new Set(dotThemes.map((t) => t.key)).size).toBe(80);
    for (const theme of dotThemes) {
      const dots = placedDots(theme);
      expect(dots.length, theme.key).toBe(expectedDots(theme.shapeKey, theme.points));
      for (const dot of dots) {
        expect(dot.x).toBeGreaterThanOrEqual(FIGURE_BOX.x - 1e-9);
        expect(dot.x).toBeLessThanOrEqual(FIGURE_BOX.x + FIGURE_BOX.w + 1e-9);
        expect(dot.y).toBeGreaterThanOrEqual(FIGURE_BOX.y - 1e-9);
        expect(dot.y).toBeLessThanOrEqual(FIGURE_BOX.y + FIGURE_BOX.h + 1e-9);
      }
      // No two dots on one spot: a child could not tell their numbers apart.
      for (let i = 0; i < dots.length; i++) {
        for (let j = i + 1; j < dots.length; j++) expect(Math.hypot(dots[i].x - dots[j].x, dots[i].y - dots[j].y), `${theme.key} ${i} ${j}`).toBeGreaterThan(4);
      }
      for (const slug of [theme.start, theme.end, ...theme.ambient]) expect(flashcardImageUrl(slug), slug).toBeDefined();
    }
  });

  it('draws a circle theme of 12 points as a regular 12-gon from the top, clockwise', () => {
    const dots = placedDots(themeOf('clock_c'));
    const cx = dots.reduce((sum, d) => sum + d.x, 0) / 12;
    const cy = dots.reduce((sum, d) => sum + d.y, 0) / 12;
    const radii = dots.map((d) => Math.hypot(d.x - cx, d.y - cy));
    for (const r of radii) expect(r).toBeCloseTo(radii[0], 6);
    expect(dots[0].y).toBeGreaterThan(dots[1].y);
    expect(dots[1].x).toBeGreaterThan(dots[0].x);
  });
});

describe('outlines', () => {
  it('holds 45 outlines, twelve of them with several sub-paths', () => {
    expect(dotOutlines).toHaveLength(45);
    const multi = dotOutlines.filter((o) => (o.d.match(/M/g) ?? []).length > 1).map((o) => o.key);
    expect(multi.sort()).toEqual(
      ['umbrella_svg', 'cup_svg', 'bicycle_svg', 'lighthouse_svg', 'owl_svg', 'duck_svg', 'pig_svg', 'sailboat_svg', 'cake_svg', 'donut_svg', 'train_svg', 'piano_svg'].sort(),
    );
    for (const outline of dotOutlines) expect(dotShapeRegistry.get(outline.key)!.build().length).toBe(outline.defaultPoints);
  });

  it('samples nothing for fewer than two dots or a path without length', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(samplePathPoints('M0 0 L10 0', 1)).toEqual([]);
    expect(samplePathPoints('M5 5 L5 5', 8)).toEqual([]);
    expect(samplePathPoints('not a path', 8)).toEqual([]);
    expect(warn).toHaveBeenCalledWith('[dot-shapes] path has zero length:', 'M5 5 L5 5');
    warn.mockRestore();
  });

  it('puts dot 1 at the start of the path and spaces the dots evenly along it', () => {
    const points = samplePathPoints('M0 0 L100 0 L100 100 L0 100 Z', 8);
    expect(points.map(([x, y]) => [Math.round(x * 100) / 100, Math.round(y * 100) / 100])).toEqual([
      [-1, -1],
      [0, -1],
      [1, -1],
      [1, 0],
      [1, 1],
      [0, 1],
      [-1, 1],
      [-1, 0],
    ]);
  });
});
