import { describe, expect, it, vi } from 'vitest';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { dotOutlines } from './dotOutlines';
import { dotPageThemes, FIGURE_BOX, MIN_DOT_GAP, placedDots, placedFigure, type DotLabel } from './dotPages';
import { readDotParams } from './dotParams';
import { dotShapeRegistry, pathPolylines, rawPathPoints, samplePathPoints } from './dotShapes';
import { dotThemes } from './dotTables';

const themeOf = (key: string) => dotThemes.find((theme) => theme.key === key)!;
const boxesMeet = (a: DotLabel['box'], b: DotLabel['box']) => a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;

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

  it('gives every theme the dots its figure promises, apart, numbered where nothing hides a number', () => {
    expect(dotThemes).toHaveLength(80);
    expect(new Set(dotThemes.map((t) => t.key)).size).toBe(80);
    const faults: string[] = [];
    for (const theme of dotThemes) {
      const { dots, labels } = placedFigure(theme);
      // A dot too close to an earlier one is left out; never many.
      const promised = expectedDots(theme.shapeKey, theme.points);
      expect(dots.length, theme.key).toBeLessThanOrEqual(promised);
      expect(dots.length, theme.key).toBeGreaterThanOrEqual(Math.ceil(0.8 * promised));
      expect(dots.map((dot) => dot.i)).toEqual(dots.map((_, k) => k));
      for (const dot of dots) {
        expect(dot.x).toBeGreaterThanOrEqual(FIGURE_BOX.x - 1e-9);
        expect(dot.x).toBeLessThanOrEqual(FIGURE_BOX.x + FIGURE_BOX.w + 1e-9);
        expect(dot.y).toBeGreaterThanOrEqual(FIGURE_BOX.y - 1e-9);
        expect(dot.y).toBeLessThanOrEqual(FIGURE_BOX.y + FIGURE_BOX.h + 1e-9);
      }
      for (let i = 0; i < dots.length; i++) {
        for (let j = i + 1; j < dots.length; j++) {
          if (Math.hypot(dots[i].x - dots[j].x, dots[i].y - dots[j].y) < MIN_DOT_GAP) faults.push(`${theme.key}: dots ${i + 1} and ${j + 1} close`);
        }
      }
      // Every number clear of every other number and of every dot.
      for (const [k, label] of labels.entries()) {
        for (const other of labels.slice(k + 1)) if (boxesMeet(label.box, other.box)) faults.push(`${theme.key}: numbers ${label.text} and ${other.text} meet`);
        for (const dot of dots) {
          const inside = dot.x + 3 > label.box.left && dot.x - 3 < label.box.right && dot.y + 3 > label.box.bottom && dot.y - 3 < label.box.top;
          if (inside) faults.push(`${theme.key}: number ${label.text} on dot ${dot.i + 1}`);
        }
      }
      for (const slug of [theme.start, theme.end, ...theme.ambient]) expect(flashcardImageUrl(slug), slug).toBeDefined();
    }
    expect(faults).toEqual([]);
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
  it('holds 45 outlines, each one unbroken line; what else a figure shows comes ready-drawn', () => {
    expect(dotOutlines).toHaveLength(45);
    for (const outline of dotOutlines) expect((outline.d.match(/M/gi) ?? []).length, outline.key).toBe(1);
    const drawn = dotOutlines.filter((o) => o.details).map((o) => o.key);
    for (const key of ['umbrella_svg', 'cup_svg', 'bicycle_svg', 'lighthouse_svg', 'owl_svg', 'duck_svg', 'pig_svg', 'sailboat_svg', 'cake_svg', 'donut_svg', 'train_svg', 'piano_svg']) {
      expect(drawn).toContain(key);
    }
    for (const outline of dotOutlines) expect(dotShapeRegistry.get(outline.key)!.build().length).toBe(outline.defaultPoints);
  });

  it('joins each dot to the next along the drawing, never across it', () => {
    const faults: string[] = [];
    for (const theme of dotThemes) {
      const outline = dotShapeRegistry.get(theme.shapeKey)?.outline;
      if (!outline) continue;
      const path = pathPolylines(outline.d).flat();
      const dots = rawPathPoints(outline.d, outline.points ?? theme.points);
      dots.forEach((dot, k) => {
        const next = dots[(k + 1) % dots.length];
        const middle = [(dot[0] + next[0]) / 2, (dot[1] + next[1]) / 2];
        const away = Math.min(...path.map(([x, y]) => Math.hypot(x - middle[0], y - middle[1])));
        if (away > 9) faults.push(`${theme.key}: ${k + 1} → ${((k + 1) % dots.length) + 1} runs ${away.toFixed(1)} from the drawing`);
      });
    }
    expect(faults).toEqual([]);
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
