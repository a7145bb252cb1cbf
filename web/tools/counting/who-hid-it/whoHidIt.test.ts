import { describe, expect, it } from 'vitest';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { pickBySeed } from '../../../kit/random';
import { whoHidItGenerator } from '.';
import { hiderFigure, holderPlaces, puzzleCell } from './whoHidItPdf';
import { whoHidItPage, whoHidItPageLimit } from './whoHidItPage';
import { whoHidItParams } from './whoHidItParams';
import { hiderAnimals, hiderThemeKeys, hiderThemes } from './whoHidItTables';

const params = (over: Record<string, unknown> = {}) => whoHidItParams.read({ ...whoHidItParams.defaults, ...over });

describe('who-hid-it tables', () => {
  it('holds 12 themes and 25 holders, every picture in the catalogue', () => {
    expect(hiderThemeKeys).toEqual([
      'food', 'toys', 'vehicles', 'festivals', 'chinese-zodiac', 'instruments', 'sea-creatures', 'flowers', 'wild-animals',
      'fruits', 'vegetables', 'birds',
    ]);
    expect(hiderThemes.map((theme) => theme.targetPool.length)).toEqual([75, 22, 22, 12, 12, 36, 23, 20, 24, 16, 15, 14]);
    expect(hiderAnimals).toHaveLength(25);
    for (const theme of hiderThemes) {
      for (const slug of [theme.start, theme.end, ...theme.ambient, ...theme.targetPool]) expect(flashcardImageUrl(slug), slug).toBeDefined();
    }
    for (const slug of hiderAnimals) expect(flashcardImageUrl(slug), slug).toBeDefined();
  });
});

describe('who-hid-it pages', () => {
  it('shows three different things held by three different animals, none holding its own kind', () => {
    for (let seed = 1; seed <= 500; seed++) {
      const topic = seed % 3 === 0 ? 'random' : hiderThemeKeys[seed % 12];
      const page = whoHidItPage(params({ seed, topic }), seed % 4);
      expect(page.puzzles).toHaveLength(4);
      for (const puzzle of page.puzzles) {
        expect(new Set(puzzle.items).size).toBe(3);
        expect(new Set(puzzle.holders).size).toBe(3);
        expect(puzzle.items[puzzle.hiderIdx]).toBe(puzzle.target);
        for (const item of puzzle.items) expect(page.theme.targetPool).toContain(item);
        for (const holder of puzzle.holders) {
          expect(hiderAnimals).toContain(holder);
          expect(puzzle.items).not.toContain(holder);
        }
      }
      expect(new Set(page.puzzles.map((puzzle) => puzzle.target)).size).toBe(4);
    }
  });

  it('never lets the penguin hold a penguin in the sea and bird themes', () => {
    for (let seed = 1; seed <= 300; seed++) {
      for (const topic of ['sea-creatures', 'birds', 'wild-animals']) {
        for (const puzzle of whoHidItPage(params({ seed, topic }), 0).puzzles) {
          puzzle.holders.forEach((holder, i) => expect(holder).not.toBe(puzzle.items[i]));
        }
      }
    }
  });

  it('shows all twelve zodiac animals once over the first three pages of a fixed theme', () => {
    const p = params({ topic: 'chinese-zodiac', seed: 21 });
    const targets = [0, 1, 2].flatMap((e) => whoHidItPage(p, e).puzzles.map((puzzle) => puzzle.target));
    expect(new Set(targets).size).toBe(12);
    expect(whoHidItPageLimit(p)).toBe(3);
  });

  it('picks the random theme page by page by seed, and allows 10 pages', () => {
    const p = params({ seed: 1 });
    for (const e of [0, 1]) {
      const t = 7919 + e * 131;
      expect(whoHidItPage(p, e).theme).toBe(pickBySeed(t * 37 + e * 101, hiderThemes));
    }
    expect(whoHidItPageLimit(p)).toBe(10);
    expect(whoHidItGenerator.getPageCount(p)).toBe(2);
    expect(params({ topic: 'dinosaurs' }).topic).toBe('random');
  });
});

describe('who-hid-it figures', () => {
  it('lets every hidden thing show at least a third of itself above its animal, in every cell', () => {
    for (let p = 0; p < 4; p++) {
      const cell = puzzleCell(p);
      const { xs, line } = holderPlaces(cell);
      for (const x of xs) {
        const { item, band, holder } = hiderFigure(x, line);
        const hiddenTop = Math.max(holder.y + holder.height, band.y + band.height);
        const shown = (item.y + item.height - hiddenTop) / item.height;
        expect(shown).toBeGreaterThanOrEqual(1 / 3);
        // Still tucked behind the animal, and clear of the question above and the circle below.
        expect(item.y).toBeLessThan(holder.y + holder.height);
        expect(item.y + item.height).toBeLessThan(cell.y + cell.h - 22 - 13);
        expect(holder.y).toBeGreaterThan(line - 62 + 9);
      }
    }
  });
});
