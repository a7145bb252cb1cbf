import { describe, expect, it } from 'vitest';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { looksAlike } from '../../../catalogue/lookAlikes';
import { circledNumber, makeSpotDiffPage } from './scenePair';
import { readSpotDiffParams, SPOT_DIFF_LEVELS, spotDiffLevels } from './spotDiffParams';
import { spotDiffScenes } from './spotDiffScenes';

describe('spot the difference', () => {
  it('seed 1, easy: page 1 in the sky scene with four removals and one addition, page 2 at the concert', () => {
    const params = readSpotDiffParams({ seed: 1 });
    const first = makeSpotDiffPage(params, 0);
    expect(first.theme.title).toBe('天空气象找不同');
    expect(first.sceneA).toHaveLength(10);
    expect(first.diffs.map((d) => d.type)).toEqual(['REMOVE', 'REMOVE', 'REMOVE', 'ADD', 'REMOVE']);
    expect(first.sceneB).toHaveLength(7);
    expect(makeSpotDiffPage(params, 1).theme.title).toBe('音乐会找不同');
  });

  it('makes each level\'s number of differences, kept inside the box, where the lower scene shows them', () => {
    for (const difficulty of SPOT_DIFF_LEVELS) {
      const level = spotDiffLevels[difficulty];
      for (let seed = 1; seed <= 300; seed++) {
        const { sceneA, sceneB, diffs } = makeSpotDiffPage(readSpotDiffParams({ difficulty, seed }), seed % 3);
        expect(diffs).toHaveLength(level.diffs);
        expect(diffs.map((d) => d.index)).toEqual(diffs.map((_, i) => i + 1));
        if (difficulty === 'starter') expect(diffs.some((d) => d.type === 'MOVE')).toBe(false);
        for (const object of [...sceneA, ...sceneB]) {
          expect(object.x).toBeGreaterThanOrEqual(0.06);
          expect(object.x).toBeLessThanOrEqual(0.94);
          expect(object.y).toBeGreaterThanOrEqual(0.08);
          expect(object.y).toBeLessThanOrEqual(0.92);
          expect(object.size).toBeGreaterThanOrEqual(26);
          expect(object.size).toBeLessThanOrEqual(66);
        }
        // Every ring marks a real change: something gone, new, resized, moved or swapped.
        for (const diff of diffs) {
          const atB = sceneB.find((o) => o.x === diff.pos[0] && o.y === diff.pos[1]);
          if (diff.type === 'REMOVE') continue;
          expect(atB, `${difficulty} ${seed} ${diff.type}`).toBeDefined();
          const before = sceneA.find((o) => o.id === atB!.id);
          if (diff.type === 'ADD') expect(before).toBeUndefined();
          else if (diff.type === 'SIZE') expect(atB!.size).not.toBe(before!.size);
          else if (diff.type === 'CHANGE') expect(looksAlike(atB!.emoji, before!.emoji), `${before!.emoji} → ${atB!.emoji}`).toBe(false);
          else if (diff.type === 'MOVE') expect([atB!.x, atB!.y]).not.toEqual([before!.x, before!.y]);
        }
      }
    }
  });

  it('gives the answer version the same scenes as the sheet', () => {
    const plain = makeSpotDiffPage(readSpotDiffParams({ seed: 9, difficulty: 'hard' }), 2);
    const answer = makeSpotDiffPage(readSpotDiffParams({ seed: 9, difficulty: 'hard', withAnswer: true }), 2);
    expect(answer).toEqual(plain);
  });

  it('holds twenty scenes whose pictures and look-alikes are in the catalogue, look-alikes differing from the picture', () => {
    expect(spotDiffScenes).toHaveLength(20);
    const counts = [22, 10, 13, 8, 12, 10, 11, 12, 12, 13, 10, 12, 12, 15, 13, 3, 14, 13, 14, 15];
    spotDiffScenes.forEach((scene, i) => {
      expect(Object.keys(scene.alternates), scene.title).toHaveLength(counts[i]);
      for (const [slug, looks] of Object.entries(scene.alternates)) {
        expect(scene.pool).toContain(slug);
        expect(looks).not.toContain(slug);
        for (const look of looks) expect(flashcardImageUrl(look), look).toBeDefined();
      }
      for (const slug of [scene.start, scene.end, ...scene.ambient, ...scene.pool]) expect(flashcardImageUrl(slug), slug).toBeDefined();
    });
  });

  it('writes circled numbers up to twelve and digits after', () => {
    expect([1, 5, 12, 13].map(circledNumber)).toEqual(['①', '⑤', '⑫', '13']);
  });

  it('swaps no picture for one whose pixels look the same: the swap goes to another, or the object goes', () => {
    // Pictures compared by their pixels, as the drawing does: here every pair looks alike.
    const params = readSpotDiffParams({ difficulty: 'expert', seed: 4 });
    const everythingAlike = makeSpotDiffPage(params, 0, () => true);
    expect(everythingAlike.diffs.some((diff) => diff.type === 'CHANGE')).toBe(false);
    expect(everythingAlike.diffs).toHaveLength(spotDiffLevels.expert.diffs);
    // With no pair alike but the same picture, the page is the one the table alone gives when
    // nothing on it looks alike.
    const plain = makeSpotDiffPage(params, 0, (a, b) => a === b);
    expect(plain.diffs).toHaveLength(spotDiffLevels.expert.diffs);
  });
});
