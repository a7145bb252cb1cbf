import { distinctLooks } from '../../../catalogue/lookAlikes';
import { describe, expect, it } from 'vitest';
import { pickCountTopic } from '../../../catalogue/countPools';
import { spotExtraGenerator } from '.';
import { spotExtraPage, spotExtraPageLimit } from './spotExtraPage';
import { spotExtraParams } from './spotExtraParams';
import { boxPictureLayout } from './spotExtraPdf';

const params = (over: Record<string, unknown> = {}) => spotExtraParams.read({ ...spotExtraParams.defaults, ...over });

describe('spot-extra pages', () => {
  it('adds to each row one picture that is not already in it, and shows a picture in one row only', () => {
    const topics = ['random', 'hand-gestures', 'body', 'family', 'food'];
    for (let seed = 1; seed <= 500; seed++) {
      const p = params({ seed, setSize: [4, 5, 6][seed % 3], rows: seed % 2 ? 3 : 4, topic: topics[seed % topics.length] });
      const e = seed % 4;
      const page = spotExtraPage(p, e);
      for (const row of page.rows) {
        expect(row.left).toHaveLength(p.setSize);
        expect(row.right).toHaveLength(p.setSize + 1);
        const extra = row.right[row.extraIndex];
        expect(row.left).not.toContain(extra);
        expect([...row.right].sort()).toEqual([...row.left, extra].sort());
        expect(new Set(row.right).size).toBe(p.setSize + 1);
      }
      // A picture, or one a child would take for it, repeats on a page only once its whole pool is
      // already there (13 hand gestures cannot fill four rows of seven).
      const poolLooks = distinctLooks(pickCountTopic(seed * 7919 * 37 + e * 101, p.topic).pool);
      expect(distinctLooks(page.slugs)).toBe(Math.min(page.slugs.length, poolLooks));
    }
  });

  it('lays six pictures as 3 + 3 and seven as 4 + 3 with the short line centred', () => {
    const box = { x: 0, y: 0, w: 235.5, h: 100 };
    const six = boxPictureLayout(box, 6);
    expect(new Set(six.centres.map((c) => c.y)).size).toBe(2);
    expect(six.centres.filter((c) => c.y === six.centres[0].y)).toHaveLength(3);
    const seven = boxPictureLayout(box, 7);
    const firstLine = seven.centres.slice(0, 4);
    const secondLine = seven.centres.slice(4);
    expect(new Set(firstLine.map((c) => c.y)).size).toBe(1);
    const cell = (235.5 - 16) / 4;
    expect(secondLine[0].x - firstLine[0].x).toBeCloseTo(cell / 2);
    expect((secondLine[0].x + secondLine[2].x) / 2).toBeCloseTo(box.w / 2);
    expect(boxPictureLayout(box, 5).side).toBeLessThanOrEqual(40);
  });

  it('counts pages as asked; the panel limit follows the first page item topic', () => {
    expect(spotExtraGenerator.getPageCount(params({ count: 7 }))).toBe(7);
    expect(spotExtraPageLimit(params({ topic: 'food', rows: 3, setSize: 4 }))).toBe(5);
    expect(spotExtraPageLimit(params({ topic: 'hand-gestures', rows: 4, setSize: 6 }))).toBe(1);
  });
});
