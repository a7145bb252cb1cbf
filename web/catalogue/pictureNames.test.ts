import { describe, expect, it } from 'vitest';
import { allCountTopicSlugs, countTopicKeys, countTopics } from './countPools';
import { FLASHCARD_IMAGES } from './pictureCatalogue';
import { countTopicPoolWithNames, emojiNameZh, emojiNameZhOverrides, parseNameLines, zhNameOf } from './pictureNames';

const UNNAMED = [
  'dna', 'dvd', 'man-in-manual-wheelchair', 'man-in-manual-wheelchair-facing-right', 'man-in-motorized-wheelchair',
  'man-in-motorized-wheelchair-facing-right', 'man-with-white-cane', 'man-with-white-cane-facing-right', 'new-button',
  'ng-button', 'ok-button', 'p-button', 'person-in-manual-wheelchair', 'person-in-manual-wheelchair-facing-right',
  'person-in-motorized-wheelchair', 'person-in-motorized-wheelchair-facing-right', 'person-with-white-cane',
  'person-with-white-cane-facing-right', 'sos-button', 'sport-utility-vehicle', 'up-button', 'vs-button',
  'woman-in-manual-wheelchair', 'woman-in-manual-wheelchair-facing-right', 'woman-in-motorized-wheelchair',
  'woman-in-motorized-wheelchair-facing-right', 'woman-with-white-cane', 'woman-with-white-cane-facing-right',
];

describe('picture name tables', () => {
  it('names every catalogue picture but the 28 unnamed ones, each with a non-empty name', () => {
    expect(emojiNameZh.size).toBe(2005);
    const unnamed = new Set(UNNAMED);
    for (const slug of FLASHCARD_IMAGES.keys()) expect(emojiNameZh.has(slug), slug).toBe(!unnamed.has(slug));
    for (const [slug, name] of emojiNameZh) {
      expect(FLASHCARD_IMAGES.has(slug), slug).toBe(true);
      expect(name.trim(), slug).toBe(name);
      expect(name.length, slug).toBeGreaterThan(0);
      // Names are words, not file names: no Latin slug left standing in for a name.
      expect(name, slug).not.toMatch(/[a-z]{2,}/);
    }
  });

  it('keeps the overrides as everyday words that differ from the plain names', () => {
    // Five of the product's list are left out: three gave a picture the name of another in its pool
    // (chicken and chick, rat and mouse, locomotive and train) and two were wrong (custard is a
    // pudding, the guard a guardsman), where the plain names are right.
    expect(emojiNameZhOverrides.size).toBe(102);
    for (const slug of ['chicken', 'rat', 'locomotive', 'custard', 'guard']) expect(emojiNameZhOverrides.has(slug), slug).toBe(false);
    for (const [slug, name] of emojiNameZhOverrides) {
      expect(emojiNameZh.has(slug), slug).toBe(true);
      expect(emojiNameZh.get(slug), slug).not.toBe(name);
    }
  });

  it.each([
    ['1', '一'],
    ['10', '十'],
    ['1st-place-medal', '金牌'],
    ['a-button-blood-type', 'A 型血'],
    ['c-is-for-cat', '猫'],
    ['flag-cn', '中国国旗'],
    ['flag-in-hole', '高尔夫球洞'],
    ['sunday', '星期日'],
    ['term-qingming', '清明'],
    ['zodiac-dragon', '生肖龙'],
    ['keycap-0', '数字0'],
    ['zzz', '睡觉'],
  ])('holds the given row %s %s', (slug, name) => {
    expect(emojiNameZh.get(slug)).toBe(name);
  });

  it('refuses a table with a doubled slug or a missing name', () => {
    expect(() => parseNameLines('cat 猫\ncat 小猫', 't')).toThrow('listed twice');
    expect(() => parseNameLines('cat', 't')).toThrow('no name');
    expect([...parseNameLines('# group\n\nflag-x 某 国旗\n', 't')]).toEqual([['flag-x', '某 国旗']]);
  });
});

describe('zhNameOf', () => {
  it.each([
    ['cat', '小猫'],
    ['bus', '公交车'],
    ['apple', '苹果'],
    ['not-a-picture', 'not-a-picture'],
    ['dna', 'dna'],
  ])('names %s %s', (slug, name) => {
    expect(zhNameOf(slug)).toBe(name);
  });

  it('prints a Chinese word for every picture any counting topic shows', () => {
    // A sheet must never print a file name such as sport-utility-vehicle to a child.
    expect(zhNameOf('sport-utility-vehicle')).toBe('越野车');
    for (const slug of allCountTopicSlugs()) expect(zhNameOf(slug), slug).toMatch(/[\u4e00-\u9fff]/);
  });
});

describe('countTopicPoolWithNames', () => {
  it('hands a topic pool over in pool order with names', () => {
    const fruits = countTopicPoolWithNames('fruits');
    expect(fruits).toHaveLength(45);
    expect(fruits[0]).toEqual({ slug: 'apple', zh: '苹果' });
    expect(fruits.map((item) => item.slug)).toEqual(countTopics.fruits.pool);
    expect(countTopicPoolWithNames('vehicles').find((item) => item.slug === 'bus')?.zh).toBe('公交车');
    expect(countTopicPoolWithNames('vehicles').find((item) => item.slug === 'sport-utility-vehicle')?.zh).toBe('越野车');
    expect(countTopicPoolWithNames('no-such-topic')).toEqual([]);
  });

  it('names the six pools of the named sheets as the product lists them', () => {
    const sample: Record<string, [string, string][]> = {
      fruits: [['honeydew', '蜜瓜'], ['waxberry', '杨梅'], ['custard-apple', '释迦果']],
      vegetables: [['pumpkin-veg', '南瓜'], ['zucchini', '西葫芦'], ['leek', '韭葱']],
      'wild-animals': [['guide-dog', '导盲犬'], ['rat', '大老鼠'], ['horse', '小马']],
      'sea-creatures': [['fried-shrimp', '炸虾'], ['turtle', '海龟'], ['mussel', '青口']],
      vehicles: [['ring-buoy', '救生圈'], ['monorail', '单轨'], ['locomotive', '蒸汽火车']],
      instruments: [['long-drum', '长鼓'], ['dizi', '笛子'], ['bell', '铃铛']],
    };
    for (const [key, rows] of Object.entries(sample)) {
      expect(countTopicKeys).toContain(key);
      const names = new Map(countTopicPoolWithNames(key).map((item) => [item.slug, item.zh]));
      for (const [slug, name] of rows) expect(names.get(slug), slug).toBe(name);
    }
  });
});
