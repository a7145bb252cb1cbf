import { effectiveSeed, seededRandom, shuffleList } from '../../../kit/random';
import { wordEntries, type HanziEntry } from '../vocabulary/vocabulary';
import { pinyinSets, toneMarks, type PinyinSetKey } from './pinyinTables';

/**
 * The syllable with its tone mark: on a, else o, else e; otherwise on whichever of i, u and ü
 * comes last (liǔ, guǐ). A syllable without these vowels stays as it is.
 */
export function addToneMark(syllable: string, tone: number): string {
  const index = toneVowelIndex(syllable);
  const marks = index < 0 ? undefined : toneMarks[syllable[index]];
  if (!marks || tone < 1 || tone > 4) return syllable;
  return syllable.slice(0, index) + marks[tone - 1] + syllable.slice(index + 1);
}

function toneVowelIndex(syllable: string): number {
  for (const vowel of ['a', 'o', 'e']) {
    const at = syllable.indexOf(vowel);
    if (at >= 0) return at;
  }
  return Math.max(syllable.lastIndexOf('i'), syllable.lastIndexOf('u'), syllable.lastIndexOf('ü'));
}

const SINGLE_INITIALS = 'bpmfdtnlgkhjqxrzcsyw';

/** Initial and final of a syllable: zh, ch, sh or one initial letter; the rest is the final. */
export function splitSyllable(syllable: string): { initial: string; final: string } {
  const two = syllable.slice(0, 2);
  if (two === 'zh' || two === 'ch' || two === 'sh') return { initial: two, final: syllable.slice(2) };
  if (syllable !== '' && SINGLE_INITIALS.includes(syllable[0])) return { initial: syllable[0], final: syllable.slice(1) };
  return { initial: '', final: syllable };
}

/** Row r of trace page p: the set runs on from page to page and starts again at its beginning. */
export function traceSyllables(set: PinyinSetKey, page: number, rows: number): string[] {
  const members = pinyinSets[set];
  return Array.from({ length: rows }, (_, r) => members[(page * rows + r) % members.length]);
}

const pageStreamSeed = (seed: number, page: number) => effectiveSeed(seed) * 7919 + page * 131;

/** The common syllables of tone page p, shuffled by the seed and cut to `rows`. */
export function pickToneSyllables(page: number, seed: number, rows: number): string[] {
  return shuffleList(pinyinSets.common_chars, seededRandom(pageStreamSeed(seed, page))).slice(0, rows);
}

/** The words of picture page p: the category's words shuffled, `count` of them, from the start again when short. */
export function pickPictureWords(category: string, page: number, seed: number, count: number): HanziEntry[] {
  const pool = category === 'all' ? wordEntries : wordEntries.filter((entry) => entry.category === category);
  if (pool.length === 0) return [];
  const shuffled = shuffleList(pool, seededRandom(pageStreamSeed(seed, page)));
  return Array.from({ length: count }, (_, k) => shuffled[k % shuffled.length]);
}

/** One syllable per character of the word: missing ones empty, extra ones dropped. */
export function syllablesOfWord(entry: HanziEntry): { chars: string[]; syllables: string[] } {
  const chars = [...(entry.word ?? entry.char)];
  const given = entry.pinyin.split(' ');
  return { chars, syllables: chars.map((_, i) => given[i] ?? '') };
}

const UNMARKED = new Map<string, string>(Object.entries(toneMarks).flatMap(([vowel, marked]) => marked.map((m) => [m, vowel] as [string, string])));

/**
 * Pinyin without tone marks, ü kept. The standard fonts can draw some marked vowels (á, è) and not
 * others (ā, ǎ): without the CJK font a syllable is shown plain rather than half marked.
 */
export function withoutToneMarks(text: string): string {
  return [...text].map((ch) => UNMARKED.get(ch) ?? ch).join('');
}
