import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../../kit/random';
import { blankRaster } from '../../../kit/raster';
import { pairOrder } from '../shared/pairOrder';
import { buildMatchingPage, matchingPageCount } from './matchingModel';
import { readMatchingParams } from './matchingParams';
import { matchingRowLayout } from './matchingPdf';
import { silhouettePixels } from './silhouette';

const settings = (params: Record<string, unknown>) => readMatchingParams(params);

describe('matching pages', () => {
  it('reproduces the seeded wild-animal page', () => {
    const page = buildMatchingPage(settings({ seed: 1, topic: 'wild-animals', pairs: 5 }), 0);
    expect(page.left).toEqual(['leopard', 'hippopotamus', 'wolf', 'monkey', 'camel']);
    expect(page.right).toEqual(['leopard', 'camel', 'hippopotamus', 'wolf', 'monkey']);
    page.left.forEach((slug, m) => expect(page.right[page.match[m]]).toBe(slug));
    // The answer version draws from the same parameters and so the same rows.
    expect(buildMatchingPage(settings({ seed: 1, topic: 'wild-animals', pairs: 5, withAnswer: true }), 0)).toEqual(page);
  });

  it.each([
    [{ topic: 'toys', pairs: 8, count: 4 }, 2],
    [{ topic: 'random', pairs: 8, count: 50 }, 10],
    [{ topic: 'insects', pairs: 4, count: 50 }, 5],
    [{ topic: 'unknown', pairs: 0, count: 0 }, 1],
  ])('caps pages of %j at %i', (params, pages) => {
    expect(matchingPageCount(settings(params))).toBe(pages);
  });

  it('never leaves the right column in the left order for two or more rows', () => {
    for (let seed = 1; seed <= 300; seed++) {
      for (const k of [2, 3, 8]) {
        const { order } = pairOrder(seededRandom(seed), k);
        expect(order.every((v, i) => v === i)).toBe(false);
      }
    }
    expect(pairOrder(seededRandom(1), 1)).toEqual({ order: [0], match: [0] });
  });

  it('shows lookalike topics in colour on a shadow sheet, others as shadows', () => {
    expect(buildMatchingPage(settings({ topic: 'world-flags', mode: 'shadow' }), 0).mode).toBe('same');
    expect(buildMatchingPage(settings({ topic: 'emotions', mode: 'shadow' }), 0).mode).toBe('same');
    expect(buildMatchingPage(settings({ topic: 'farm', mode: 'shadow' }), 0).mode).toBe('shadow');
    for (let i = 0; i < 10; i++) {
      const page = buildMatchingPage(settings({ topic: 'random', mode: 'shadow', seed: 11 }), i);
      expect(page.mode).toBe(['world-flags', 'emotions'].includes(page.topic.key) ? 'same' : 'shadow');
    }
  });

  it('sizes rows for 5 and 8 pairs', () => {
    expect(matchingRowLayout(5)).toEqual({ h: 119.4, J: 72, radius: 3.4, gap: 17.28 });
    const eight = matchingRowLayout(8);
    expect(eight.h).toBeCloseTo(74.625);
    expect(eight.J).toBeCloseTo(46.27, 2);
    expect([eight.radius, eight.gap]).toEqual([3, 16]);
  });
});

describe('silhouettes', () => {
  it('greys every pixel that is not fully transparent and keeps alpha', () => {
    const image = blankRaster(2, 2);
    image.data.set([200, 10, 10, 255, 0, 200, 0, 128, 9, 9, 9, 0, 255, 255, 255, 1]);
    expect(Array.from(silhouettePixels(image).data)).toEqual([60, 60, 60, 255, 60, 60, 60, 128, 9, 9, 9, 0, 60, 60, 60, 1]);
  });

  it('turns a picture without transparency into a solid grey square', () => {
    const image = blankRaster(3, 3);
    image.data.fill(255);
    const shadow = silhouettePixels(image);
    for (let o = 0; o < shadow.data.length; o += 4) expect(Array.from(shadow.data.slice(o, o + 4))).toEqual([60, 60, 60, 255]);
  });
});
