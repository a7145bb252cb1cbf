// Tables built from text (picture addresses, picture names, look-alike families) take a good part
// of the start of the application to build, and the first screen shows none of them: they are
// built the first time a sheet reads them.

/** The value `make` gives, made on the first call and answered from then on. */
export function onFirstUse<T>(make: () => T): () => T {
  let made: { value: T } | null = null;
  return () => (made ??= { value: make() }).value;
}

/** A map whose entries `make` builds the first time the map is read. */
export function mapOnFirstUse<K, V>(make: () => ReadonlyMap<K, V>): ReadonlyMap<K, V> {
  const map = onFirstUse(make);
  return {
    get: (key) => map().get(key),
    has: (key) => map().has(key),
    get size() {
      return map().size;
    },
    keys: () => map().keys(),
    values: () => map().values(),
    entries: () => map().entries(),
    forEach: (visit, thisArg) => map().forEach(visit, thisArg),
    [Symbol.iterator]: () => map()[Symbol.iterator](),
  };
}
