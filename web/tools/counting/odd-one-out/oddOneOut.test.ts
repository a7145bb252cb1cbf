import { sameTopicFamily } from '../../../catalogue/countTopicFamilies';
import { distinctLooks, lookAlikeShown } from '../../../catalogue/lookAlikes';
import { describe, expect, it } from 'vitest';
import { countTopicKeys, countTopics } from '../../../catalogue/countPools';
import { oddOneOutGenerator } from '.';
import { oddCandidates, oddOneOutPage, oddOneOutPageLimit } from './oddOneOutPage';
import { oddOneOutParams } from './oddOneOutParams';

const params = (over: Record<string, unknown> = {}) => oddOneOutParams.read({ ...oddOneOutParams.defaults, ...over });

describe('odd-one-out pages', () => {
  it('has exactly one picture per row outside the row kind', () => {
    const topics = ['random', 'random', 'wild-animals', 'pets', 'farm-animals', 'hand-gestures', 'flowers'];
    for (let seed = 1; seed <= 1500; seed++) {
      const p = params({ seed, topic: topics[seed % topics.length], groupSize: seed % 2 ? 5 : 6, rows: [4, 5, 6][seed % 3] });
      const page = oddOneOutPage(p, seed % 3);
      for (const row of page.rows) {
        const base = countTopics[row.baseTopic].pool;
        const outside = row.slugs.filter((slug) => !base.includes(slug));
        expect(outside).toEqual([row.slugs[row.oddIndex]]);
        expect(countTopics[row.oddTopic].pool).toContain(row.slugs[row.oddIndex]);
        expect(sameTopicFamily(row.oddTopic, row.baseTopic), `${row.oddTopic} among ${row.baseTopic}`).toBe(false);
        const odd = row.slugs[row.oddIndex];
        expect(lookAlikeShown(odd, row.slugs.filter((slug) => slug !== odd))).toBe(false);
        expect(new Set(row.slugs).size).toBe(p.groupSize);
        if (p.topic !== 'random') expect(row.baseTopic).toBe(p.topic);
      }
      // No picture twice on a page, nor two a child would take for one another, while the kind
      // still has others to show.
      const fixedPool = p.topic === 'random' ? Infinity : distinctLooks(countTopics[p.topic].pool);
      if (fixedPool >= p.rows * (p.groupSize - 1)) expect(distinctLooks(page.slugs)).toBe(page.slugs.length);
    }
  });

  it('finds an odd picture for every pair of kinds, outside the row pool', () => {
    for (const base of countTopicKeys) {
      for (const odd of countTopicKeys.filter((key) => key !== base)) {
        const candidates = oddCandidates(countTopics[base], odd);
        expect(candidates.pool.length, `${base}/${odd}`).toBeGreaterThan(0);
        for (const slug of candidates.pool) expect(countTopics[base].pool).not.toContain(slug);
      }
    }
    // The dog stands in the wild-animals pool and in the pets pool: it is never the odd pet there.
    expect(countTopics.pets.pool).toContain('dog');
    expect(oddCandidates(countTopics['wild-animals'], 'pets').pool).not.toContain('dog');
  });

  it('draws a base kind per row with random, decorating the page from its own mix', () => {
    const page = oddOneOutPage(params({ seed: 12, rows: 6 }), 0);
    expect(new Set(page.rows.map((row) => row.baseTopic)).size).toBeGreaterThan(1);
  });

  it('limits pages by one pool, or by all pools joined for random', () => {
    expect(oddOneOutPageLimit(params({ topic: 'random', rows: 4, groupSize: 5 }))).toBe(68);
    expect(oddOneOutPageLimit(params({ topic: 'hand-gestures', rows: 6, groupSize: 6 }))).toBe(1);
    expect(oddOneOutGenerator.getPageCount(params({ count: 3 }))).toBe(3);
  });
});
