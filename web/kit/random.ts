// The only sources of variation in a sheet. Every generator draws from these helpers so that
// the same parameters give the same pages (preview, export, answer version and history replay).

/** A random stream: each call returns the next float in [0, 1). */
export type RandomStream = () => number;

/** The seed a sheet actually uses: 0, a missing or a non-finite seed count as 1. */
export function effectiveSeed(seed: unknown): number {
  return typeof seed === 'number' && Number.isFinite(seed) && seed !== 0 ? Math.trunc(seed) || 1 : 1;
}

/** mulberry32: one signed 32-bit state word; the seed is reduced modulo 2^32 first. */
export function seededRandom(seed: number): RandomStream {
  let state = toInt32(seed);
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), state | 1);
    t = (t + Math.imul(t ^ (t >>> 7), t | 61)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** Fisher-Yates from the end, one draw per position; the input list is left as it was. */
export function shuffleList<T>(list: readonly T[], random: RandomStream): T[] {
  const out = list.slice();
  for (let j = out.length - 1; j >= 1; j--) {
    const r = Math.floor(random() * (j + 1));
    const tmp = out[j];
    out[j] = out[r];
    out[r] = tmp;
  }
  return out;
}

/** An integer in [lo, hi], both ends included: one draw. */
export function randomInt(random: RandomStream, lo: number, hi: number): number {
  return lo + Math.floor(random() * (hi - lo + 1));
}

/** The entry chosen by a seed mix, without a stream: |n as int32| modulo the length. */
export function pickBySeed<T>(n: number, list: readonly T[]): T {
  if (list.length === 0) throw new Error('pickBySeed: empty list');
  return list[Math.abs(toInt32(n)) % list.length];
}

/**
 * Seed mixes can exceed 2^53 for large seeds (s × 7919 × 37 …); ToInt32 of a double is the
 * exact low 32 bits of its value, so the reduction stays the same on every run.
 */
function toInt32(n: number): number {
  return Number.isFinite(n) ? n | 0 : 0;
}
