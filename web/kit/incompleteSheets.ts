// A sheet that came out with a picture missing where its puzzle needed it (a page printed with a
// failure text in place of its puzzle) is still handed over, so the parent sees what went wrong,
// but it is not what was asked for: the drawer leaves it out of the history. The mark travels with
// the finished bytes, so the generator contract stays as it is.

const incomplete = new WeakSet<Uint8Array>();

/** Marks a generator's finished bytes as a sheet with a failed picture; returns them. */
export function markIncompleteSheet<T extends Uint8Array>(bytes: T): T {
  incomplete.add(bytes);
  return bytes;
}

export function isIncompleteSheet(bytes: Uint8Array): boolean {
  return incomplete.has(bytes);
}
