import { describe, expect, it } from 'vitest';
import { blankRaster, type RasterImage } from '../../../kit/raster';
import { seededRandom } from '../../../kit/random';
import { cutPiece, punchHoles } from './cutPieces';
import { findPiecePages, findPiecePageSeed, shuffledOrder } from './findPiecePages';
import { findPiecePageCount, findPiecePageLimit, readFindPieceParams } from './findPieceParams';
import { FIND_PIECE_ALL_ITEMS, FIND_PIECE_DIFFICULTIES, findPieceLevels, findPieceTopics } from './findPieceTables';
import { HOLE_MARGIN, HOLE_SPACING, opaqueBox, pickHoles, pieceLook, piecesAlike, pieceRow, ROW_WIDTH, rowMetrics } from './holes';

/** A picture of `size` pixels square: transparent, with opaque pixels where `inside` says. */
/** A colour per 6-pixel square, scattered by a hash: every part of a patterned picture looks its own. */
function patterned(x: number, y: number): [number, number, number] {
  const cell = Math.floor(x / 6) * 131 + Math.floor(y / 6) * 977;
  const hash = (cell * 2654435761) >>> 0;
  return [hash & 255, (hash >>> 8) & 255, (hash >>> 16) & 255];
}

function shape(size: number, inside: (x: number, y: number) => boolean, paint: (x: number, y: number) => [number, number, number] = patterned): RasterImage {
  const image = blankRaster(size, size);
  for (let y = 0; y < size; y++) for (let x = 0; x < size; x++) if (inside(x, y)) image.data.set([...paint(x, y), 255], (y * size + x) * 4);
  return image;
}
const disc = shape(192, (x, y) => Math.hypot(x - 96, y - 99) < 82);
const ring = shape(192, (x, y) => Math.abs(Math.hypot(x - 96, y - 96) - 68) < 17);
const stick = shape(192, (x, y) => x > 88 && x < 104 && y > 8 && y < 184);
const plainDisc = shape(192, (x, y) => Math.hypot(x - 96, y - 99) < 82, () => [200, 90, 40]);
const alpha = (image: RasterImage, x: number, y: number) => image.data[(Math.floor(y) * image.width + Math.floor(x)) * 4 + 3];

describe('find-the-pieces pages', () => {
  it('seed 1 in the mix: the pictures, topics and decorations of the first six pages', () => {
    const pages = findPiecePages(readFindPieceParams({ seed: 1, topic: 'random', count: 6 }));
    expect(pages.map((page) => [page.topic.key, page.slug])).toEqual([
      ['nature', 'cherry-blossom'],
      ['farm-animals', 'ox'],
      ['vegetables', 'edamame'],
      ['household', 'candle'],
      ['solar-terms', 'term-xiazhi'],
      ['toys', 'kite'],
    ]);
    expect(pages.map((page) => page.theme.title)).toEqual(['星空奇遇', '魔法学院', '森林秘境', '彩虹之上', '海洋深处', '甜品时光']);
    expect(findPiecePages(readFindPieceParams({ seed: 1, topic: 'birds', count: 3 })).map((page) => page.slug)).toEqual(['dove', 'toucan', 'swan']);
  });

  it('holds 528 pictures over 20 topics and stops a fixed topic at its pool, also for saved counts', () => {
    expect(findPieceTopics).toHaveLength(20);
    expect(FIND_PIECE_ALL_ITEMS).toBe(528);
    expect(findPiecePageLimit('birds')).toBe(10);
    expect(findPiecePageLimit('random')).toBe(528);
    expect(findPiecePageCount(readFindPieceParams({ topic: 'birds', count: 15 }))).toBe(10);
    for (const raw of [{ count: 0 }, { count: -3 }, { count: 'x' }, { count: 1e9, topic: 'toString' }, { difficulty: 'impossible', topic: null }]) {
      const params = readFindPieceParams(raw);
      const pages = findPiecePageCount(params);
      expect(pages, JSON.stringify(raw)).toBeGreaterThanOrEqual(1);
      expect(pages).toBeLessThanOrEqual(528);
      expect(findPieceLevels[params.difficulty]).toBeDefined();
      expect(findPiecePages(params)).toHaveLength(pages);
    }
  });

  it('shows a fixed topic’s pictures once each before the pool runs out', () => {
    for (const topic of findPieceTopics) {
      const pages = findPiecePages(readFindPieceParams({ topic: topic.key, count: 999, seed: 5 }));
      expect(pages).toHaveLength(topic.pool.length);
      // The pool lists some pictures twice; every entry is still used exactly once.
      expect(pages.map((page) => page.slug).sort()).toEqual(topic.pool.map((item) => item.slug).sort());
    }
  });
});

describe('holes', () => {
  it('stay inside the opaque box with their margin, on opaque pixels, 2.1 radii apart, the same for the same seed', () => {
    for (const image of [disc, ring]) {
      for (const difficulty of FIND_PIECE_DIFFICULTIES) {
        const { holes: n, radiusFactor } = findPieceLevels[difficulty];
        for (let seed = 1; seed <= 60; seed++) {
          const pick = pickHoles(image, n, radiusFactor, seed * 7919);
          const { minX, minY, maxX, maxY } = pick.box;
          expect(pick.holes.length).toBeLessThanOrEqual(n);
          for (const [i, { x, y, r }] of pick.holes.entries()) {
            expect(r).toBe(pick.radius);
            expect(x - r).toBeGreaterThanOrEqual(minX + HOLE_MARGIN - 1e-9);
            expect(x + r).toBeLessThanOrEqual(maxX - HOLE_MARGIN + 1e-9);
            expect(y - r).toBeGreaterThanOrEqual(minY + HOLE_MARGIN - 1e-9);
            expect(y + r).toBeLessThanOrEqual(maxY - HOLE_MARGIN + 1e-9);
            expect(alpha(image, x, y)).toBeGreaterThanOrEqual(64);
            for (const other of pick.holes.slice(i + 1)) expect(Math.hypot(other.x - x, other.y - y)).toBeGreaterThanOrEqual(HOLE_SPACING * r);
          }
          expect(pickHoles(image, n, radiusFactor, seed * 7919)).toEqual(pick);
        }
      }
    }
    // A full disc holds every level's holes.
    for (const difficulty of FIND_PIECE_DIFFICULTIES) expect(pickHoles(disc, findPieceLevels[difficulty].holes, findPieceLevels[difficulty].radiusFactor, 3).holes).toHaveLength(findPieceLevels[difficulty].holes);
  });

  it('cuts no two pieces alike, and takes spots with detail before plain ones', () => {
    // A plain disc: every piece from its inside is the same orange, so only one of those is cut;
    // a piece may still differ by the edge of the disc it shows.
    for (let seed = 1; seed <= 40; seed++) {
      for (const image of [disc, plainDisc]) {
        const { holes } = pickHoles(image, 8, 0.09, seed * 7919);
        const looks = holes.map((hole) => pieceLook(image, hole));
        for (let i = 0; i < looks.length; i++) for (let j = i + 1; j < looks.length; j++) expect(piecesAlike(looks[i], looks[j])).toBe(false);
      }
      expect(pickHoles(plainDisc, 8, 0.09, seed).holes.length).toBeLessThan(8);
    }
    // Half plain, half patterned, no edge anywhere: the pieces come from the patterned half while
    // it has room (a piece on the border between the halves shows both).
    const half = shape(192, () => true, (x, y) => (x < 96 ? [200, 90, 40] : patterned(x, y)));
    for (let seed = 1; seed <= 20; seed++) for (const hole of pickHoles(half, 3, 0.09, seed).holes) expect(hole.x).toBeGreaterThan(96 - hole.r);
  });

  it('gives up on a thin shape after 600 tries per hole, and uses the whole image when nothing is opaque', () => {
    const thin = pickHoles(stick, 9, 0.09, 11);
    expect(thin.holes).toHaveLength(0);
    expect(thin.tries).toBe(2 * 9 * 600); // spots with detail, then any spot
    expect(opaqueBox(blankRaster(40, 30))).toEqual({ minX: 0, minY: 0, maxX: 39, maxY: 29 });
    expect(pickHoles(blankRaster(40, 30), 3, 0.18, 1).holes).toHaveLength(0);
  });
});

describe('numbers of pieces and holes', () => {
  it('agree on every page over many seeds, whatever pieces could not be drawn', () => {
    for (let seed = 1; seed <= 400; seed++) {
      for (const difficulty of FIND_PIECE_DIFFICULTIES) {
        const level = findPieceLevels[difficulty];
        const holeSeed = findPiecePageSeed(seed, seed % 7);
        const found = pickHoles(disc, level.holes, level.radiusFactor, holeSeed).holes.length;
        const order = shuffledOrder(found, holeSeed * 41 + 7);
        expect([...order].sort((a, b) => a - b)).toEqual(Array.from({ length: found }, (_, i) => i));
        const { slots, holeNumbers } = pieceRow(order);
        // Pieces that failed to draw leave gaps in the row; each drawn piece still shows its hole's number.
        const random = seededRandom(seed);
        const drawn = slots.filter(() => random() > 0.3);
        for (const slot of drawn) expect(holeNumbers[slot.hole]).toBe(slot.number);
        expect(slots.map((slot) => slot.number)).toEqual(Array.from({ length: found }, (_, i) => i + 1));
        expect(new Set(holeNumbers).size).toBe(found);
      }
    }
  });

  it('shrinks a row wider than 515 points evenly, and leaves a narrow one as it is', () => {
    const wide = rowMetrics(9, 60);
    expect(wide.width).toBeCloseTo(ROW_WIDTH, 9);
    expect(wide.side / wide.gap).toBeCloseTo(60 / 14, 9);
    expect(9 * wide.side + 8 * wide.gap).toBeCloseTo(ROW_WIDTH, 9);
    expect(rowMetrics(3, 90)).toEqual({ side: 90, gap: 14, width: 298 });
  });
});

describe('pixels', () => {
  it('punches white holes with a grey rim and cuts pieces that carry the picture under each hole', () => {
    const striped = shape(200, () => true, () => [200, 90, 40]);
    for (let y = 0; y < 200; y++) for (let x = 0; x < 200; x++) striped.data[(y * 200 + x) * 4] = x;
    const hole = { x: 100, y: 80, r: 20 };
    const punched = punchHoles(striped, [hole]);
    expect([...punched.data.subarray((80 * 200 + 100) * 4, (80 * 200 + 100) * 4 + 4)]).toEqual([255, 255, 255, 255]);
    const rim = (80 * 200 + 120) * 4;
    expect(punched.data[rim + 1]).toBeLessThan(140); // grey over the orange-ish picture
    expect(punched.data[(10 * 200 + 10) * 4]).toBe(10); // away from the hole nothing changes
    const piece = cutPiece(striped, hole);
    expect(piece.width).toBe(40);
    // The piece's centre shows the picture at the hole's centre; its corners are transparent.
    expect(piece.data[(20 * 40 + 20) * 4]).toBe(100);
    expect(piece.data[(20 * 40 + 10) * 4]).toBe(90);
    expect(piece.data[3]).toBe(0);
  });
});
