import { seededRandom, shuffleList } from './random';

const BLOCK_MIX = 1237;

/**
 * The k pool items of page p. Consecutive pages walk through one shuffled copy of the pool before
 * any item repeats; each further pass is a new shuffle (seeded with base + block × 1237).
 *
 * Where a page crosses from one pass to the next, the next pass is arranged so that its first
 * items are not the ones already on that page: a child must never see the same picture twice on
 * one page while the pool still has others. Passes that need no such arrangement keep their plain
 * shuffled order, so the pages before and after stay exactly as the plain walk gives them.
 */
export function pagedPoolWindow<T>(pool: readonly T[], k: number, p: number, base: number): T[] {
  const m = pool.length;
  if (m === 0 || k <= 0) return [];
  const offset = p * k;
  const block = Math.floor(offset / m);
  const pos = offset % m;
  const current = passOrder(pool, k, block, base);
  if (pos + k <= m) return current.slice(pos, pos + k);

  const tail = current.slice(pos);
  const next = passOrder(pool, k, block + 1, base);
  // A page larger than the whole pool takes one full further pass at most.
  const wanted = Math.min(k - (m - pos), m);
  return tail.concat(next.slice(0, wanted));
}

/** The order of pass `block`, arranged against the page that crosses into it (see above). */
function passOrder<T>(pool: readonly T[], k: number, block: number, base: number): T[] {
  const m = pool.length;
  let order = shuffleList(pool, seededRandom(base));
  for (let b = 1; b <= block; b++) {
    const shuffled = shuffleList(pool, seededRandom(base + b * BLOCK_MIX));
    const crossingStart = Math.floor((b * m) / k) * k; // offset of the page holding offset b × m
    const tailLength = b * m - crossingStart;
    if (tailLength === 0 || tailLength >= m) {
      order = shuffled;
      continue;
    }
    const onPage = new Set(order.slice(m - tailLength));
    order = leadWithout(shuffled, onPage, Math.min(k - tailLength, m));
  }
  return order;
}

/**
 * Stable rearrangement: the first `count` items that are not in `avoid` come first, everything
 * else follows in its shuffled order. Nothing is dropped, so a later pass still holds every item.
 */
function leadWithout<T>(order: readonly T[], avoid: ReadonlySet<T>, count: number): T[] {
  const lead: T[] = [];
  const rest: T[] = [];
  for (const item of order) {
    if (lead.length < count && !avoid.has(item)) lead.push(item);
    else rest.push(item);
  }
  return lead.concat(rest);
}
