import { describe, expect, it } from 'vitest';
import { buildCutoutPage, cutoutGrid, cutoutPageCount, scissorsCentre } from './cutoutModel';
import { readCutoutParams } from './cutoutParams';

const settings = (params: Record<string, unknown>) => readCutoutParams(params);

describe('sticker pages', () => {
  it('reproduces the seeded first page of the random topic', () => {
    const page = buildCutoutPage(settings({ seed: 1, topic: 'random', perPage: 4 }), 0);
    expect(page.topic.key).toBe('food');
    expect(page.slugs).toEqual(['dumpling', 'baozi', 'egg-tart', 'french-fries']);
    expect(page.scissors[0]).toEqual([[1.06, 1.06], [0.5, 1.08]]);
    expect(page.scissors[3]).toEqual([[-0.06, 1.06]]);
    expect(buildCutoutPage(settings({ seed: 0, topic: 'random', perPage: 4 }), 0)).toEqual(page);
  });

  it.each([
    [{ topic: 'random', perPage: 2, count: 50 }, 6],
    [{ topic: 'random', perPage: 4, count: 50 }, 3],
    [{ topic: 'random', perPage: 6, count: 50 }, 2],
    [{ topic: 'wild-animals', perPage: 4, count: 50 }, 9],
    [{ topic: 'x', perPage: 0, count: -1 }, 1],
    [{ perPage: 5, count: 50 }, 3],
  ])('caps pages of %j at %i', (params, pages) => {
    expect(cutoutPageCount(settings(params))).toBe(pages);
  });

  it('lays stickers out one, two or two columns wide, row by row from the top', () => {
    expect(cutoutGrid(2)).toEqual([
      { x: 50, y: 393.5, w: 495, h: 273.5 },
      { x: 50, y: 120, w: 495, h: 273.5 },
    ]);
    const six = cutoutGrid(6);
    expect(six.map((c) => [c.x, Math.round(c.y)])).toEqual([[50, 485], [297.5, 485], [50, 302], [297.5, 302], [50, 120], [297.5, 120]]);
  });

  it('keeps every pair of scissors off the border, the paper edge and the line under the sub-header', () => {
    for (let seed = 1; seed <= 200; seed++) {
      for (const perPage of [2, 4, 6]) {
        const settings = { ...readCutoutParams({ seed, perPage }), seed };
        const cells = cutoutGrid(perPage);
        const page = buildCutoutPage(settings, seed % 3);
        page.scissors.forEach((anchors, j) => {
          for (const anchor of anchors) {
            const [x, y] = scissorsCentre(cells[j], anchor);
            // Border at 26 pt from the paper's edge; stickers from y 120 to 667, the sub-header above.
            expect(x - 8).toBeGreaterThanOrEqual(40);
            expect(x + 8).toBeLessThanOrEqual(555);
            expect(y - 8).toBeGreaterThanOrEqual(110);
            expect(y + 8).toBeLessThanOrEqual(667);
          }
        });
      }
    }
  });
});
