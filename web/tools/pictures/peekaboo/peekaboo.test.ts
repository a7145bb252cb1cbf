import { describe, expect, it } from 'vitest';
import { blankRaster } from '../../../kit/raster';
import { cropTopPixels } from './crop';
import { buildPeekabooPages, peekabooPageCap, peekabooPageCount } from './peekabooModel';
import { readPeekabooParams } from './peekabooParams';
import { peekabooRowLayout } from './peekabooPdf';

const settings = (params: Record<string, unknown>) => readPeekabooParams(params);

describe('peekaboo pages', () => {
  it('reproduces the seeded dog page', () => {
    const [page] = buildPeekabooPages(settings({ seed: 1, topic: 'dogs', pairs: 6 }));
    expect(page.hidden).toEqual(['samoyed', 'golden-retriever', 'guide-dog', 'wolf', 'corgi', 'pug']);
    expect(page.right).toEqual(['pug', 'samoyed', 'guide-dog', 'golden-retriever', 'wolf', 'corgi']);
    page.hidden.forEach((slug, m) => expect(page.right[page.match[m]]).toBe(slug));
  });

  it.each([
    [{ topic: 'small-pets', pairs: 6, count: 4 }, 2],
    [{ topic: 'random', pairs: 6, count: 99 }, 26],
    [{ topic: 'small-pets', pairs: 8, count: 4 }, 1],
    [{ topic: 'x', pairs: 0, count: 0 }, 1],
  ])('caps pages of %j at %i, as the panel does', (params, pages) => {
    expect(peekabooPageCount(settings(params))).toBe(pages);
    expect(buildPeekabooPages(settings(params))).toHaveLength(pages);
  });

  it('puts all eight small pets on one page, not in the same order on the right', () => {
    const [page] = buildPeekabooPages(settings({ topic: 'small-pets', pairs: 8, seed: 3 }));
    expect(new Set(page.hidden).size).toBe(8);
    expect(page.right).not.toEqual(page.hidden);
  });

  it('hides on every page of "random" only animals of the topic the page is titled with', () => {
    for (const pairs of [4, 6, 8]) {
      for (const seed of [1, 2, 99, 31337]) {
        const pages = buildPeekabooPages(settings({ topic: 'random', pairs, count: 999, seed }));
        expect(pages).toHaveLength(peekabooPageCap({ topic: 'random', pairs }));
        pages.forEach((page, i) => {
          const where = `${pairs} pairs, seed ${seed}, page ${i + 1} (${page.topic.title})`;
          expect(page.hidden, where).toHaveLength(pairs);
          expect(new Set(page.hidden).size, where).toBe(pairs);
          for (const slug of page.hidden) expect(page.topic.pool, where).toContain(slug);
        });
        // Pages are not all of one topic.
        expect(new Set(pages.map((page) => page.topic.key)).size).toBeGreaterThan(1);
      }
    }
  });

  it('sizes rows for 6 and 4 pairs', () => {
    const six = peekabooRowLayout(6);
    expect(six.h).toBe(97);
    expect(six.J).toBeCloseTo(75.66);
    expect([six.radius, six.gap]).toEqual([3.4, expect.closeTo(16.65, 2)]);
    expect(peekabooRowLayout(4).J).toBe(82);
  });
});

describe('the peeking crop', () => {
  /** A picture whose visible area spans rows y0..y1 and columns 3..6. */
  function visible(y0: number, y1: number) {
    const image = blankRaster(10, 120);
    for (let y = y0; y <= y1; y++) for (let x = 3; x <= 6; x++) image.data.set([9, 9, 9, 255], (y * 10 + x) * 4);
    return image;
  }

  it('keeps the top 40 % of the visible area, at least one row', () => {
    expect(cropTopPixels(visible(10, 109), 0.4)).toMatchObject({ width: 4, height: 40 });
    expect(cropTopPixels(visible(50, 50), 0.4)).toMatchObject({ width: 4, height: 1 });
    expect(cropTopPixels(blankRaster(5, 5), 0.4)).toBeNull();
    const crop = cropTopPixels(visible(10, 109), 0.4)!;
    expect(Array.from(crop.data.slice(0, 4))).toEqual([9, 9, 9, 255]);
  });
});
