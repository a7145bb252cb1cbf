import { describe, expect, it } from 'vitest';
import { seededRandom, shuffleList } from '../kit/random';
import {
  allCountTopicSlugs,
  countTopicKeys,
  countTopicLabels,
  countTopicPoolForLimit,
  countTopics,
  pickCountTopic,
  pickSlugsWithCounts,
  smallestCountTopic,
} from './countPools';
import { flashcardImageUrl } from './pictureCatalogue';

describe('counting topics', () => {
  it('holds the 29 topics in table order with their labels, titles and pool sizes', () => {
    expect(countTopicKeys).toHaveLength(29);
    expect(countTopicKeys.slice(0, 3)).toEqual(['fruits', 'vegetables', 'wild-animals']);
    expect(countTopicKeys[28]).toBe('hand-gestures');
    expect(countTopicLabels['hand-gestures']).toBe('手势动作');
    expect(countTopics['hand-gestures'].title).toBe('数一数 · 手势');
    for (const key of countTopicKeys.filter((k) => k !== 'hand-gestures')) {
      expect(countTopics[key].title).toBe(`数一数 · ${countTopicLabels[key]}`);
    }
    const sizes = countTopicKeys.map((key) => countTopics[key].pool.length);
    expect(sizes).toEqual([45, 46, 62, 38, 59, 75, 36, 36, 30, 42, 28, 33, 30, 39, 39, 30, 30, 28, 30, 31, 30, 30, 17, 25, 82, 39, 29, 26, 13]);
    expect(sizes.reduce((a, b) => a + b, 0)).toBe(1078);
  });

  it('keeps each pool free of repeats and every picture in the catalogue', () => {
    for (const key of countTopicKeys) {
      const { pool } = countTopics[key];
      expect(new Set(pool).size, key).toBe(pool.length);
    }
    const all = allCountTopicSlugs();
    expect(all.size).toBe(987);
    for (const slug of all) expect(flashcardImageUrl(slug), slug).toBeDefined();
    // Decorations come first: the first topic's start, end and ambient pictures lead the set.
    expect([...all].slice(0, 5)).toEqual(['apple', 'watermelon', 'cherry-blossom', 'sun', 'apricot']);
  });

  it('shares pictures between pools (mushroom, chicken, duck, rooster in three)', () => {
    const poolsHolding = (slug: string) => countTopicKeys.filter((key) => countTopics[key].pool.includes(slug)).length;
    for (const slug of ['mushroom', 'chicken', 'duck', 'rooster']) expect(poolsHolding(slug), slug).toBe(3);
    expect(poolsHolding('cat')).toBe(2);
  });

  it.each([
    [0, 'fruits'],
    [29, 'fruits'],
    [28, 'hand-gestures'],
    [-1, 'vegetables'],
    [2 ** 32 + 1, 'vegetables'],
  ])('picks the random topic of n = %d by position: %s', (n, key) => {
    expect(pickCountTopic(n, 'random')).toBe(countTopics[key]);
  });

  it('keeps a named topic, and treats a key it does not know as random', () => {
    expect(pickCountTopic(0, 'pets')).toBe(countTopics.pets);
    for (const key of ['no-such-topic', 'toString', '__proto__', '']) {
      expect(pickCountTopic(28, key)).toBe(countTopics['hand-gestures']);
    }
  });

  it('finds the smallest pool for page limits of the random topic', () => {
    expect(smallestCountTopic()).toBe(countTopics['hand-gestures']);
    expect(countTopicPoolForLimit('random')).toHaveLength(13);
    expect(countTopicPoolForLimit('unknown')).toHaveLength(13);
    expect(countTopicPoolForLimit('food')).toHaveLength(75);
  });
});

describe('pickSlugsWithCounts', () => {
  it('gives different counts when the range holds enough numbers', () => {
    for (let seed = 1; seed <= 200; seed++) {
      const picked = pickSlugsWithCounts(seededRandom(seed), countTopics.fruits, 2, 1, 7);
      expect(picked).toHaveLength(2);
      expect(picked[0].count).not.toBe(picked[1].count);
      expect(picked[0].slug).not.toBe(picked[1].slug);
      for (const { count } of picked) expect(count >= 1 && count <= 7).toBe(true);
    }
  });

  it('draws each count on its own when the range is too small, so counts may repeat', () => {
    let repeated = false;
    for (let seed = 1; seed <= 50; seed++) {
      const counts = pickSlugsWithCounts(seededRandom(seed), countTopics.pets, 3, 1, 2).map((item) => item.count);
      expect(counts).toHaveLength(3);
      for (const count of counts) expect([1, 2]).toContain(count);
      if (new Set(counts).size < 3) repeated = true;
    }
    expect(repeated).toBe(true);
  });

  it('takes pictures first, then counts, from the one stream', () => {
    const stream = seededRandom(9);
    const picked = pickSlugsWithCounts(stream, { pool: ['a', 'b', 'c'] }, 2, 1, 5);
    const replay = seededRandom(9);
    const slugs = shuffleList(['a', 'b', 'c'], replay);
    const counts = shuffleList([1, 2, 3, 4, 5], replay);
    expect(picked).toEqual([
      { slug: slugs[0], count: counts[0] },
      { slug: slugs[1], count: counts[1] },
    ]);
    expect(stream()).toBe(replay());
  });
});
