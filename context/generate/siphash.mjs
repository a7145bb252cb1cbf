// SipHash-1-3 with a 128-bit result, as the host's asset index uses it. BigInt keeps the
// 64-bit arithmetic exact; only the build runs this, over a handful of short paths.

const MASK = (1n << 64n) - 1n;
const rotl = (x, b) => ((x << b) | (x >> (64n - b))) & MASK;

function round(v) {
  v[0] = (v[0] + v[1]) & MASK; v[1] = rotl(v[1], 13n); v[1] ^= v[0]; v[0] = rotl(v[0], 32n);
  v[2] = (v[2] + v[3]) & MASK; v[3] = rotl(v[3], 16n); v[3] ^= v[2];
  v[0] = (v[0] + v[3]) & MASK; v[3] = rotl(v[3], 21n); v[3] ^= v[0];
  v[2] = (v[2] + v[1]) & MASK; v[1] = rotl(v[1], 17n); v[1] ^= v[2]; v[2] = rotl(v[2], 32n);
}

/** Returns [h1, h2] for the bytes under the keys (k0, k1), all BigInt. */
export function siphash13x128(bytes, k0, k1) {
  const v = [
    k0 ^ 0x736f6d6570736575n,
    (k1 ^ 0x646f72616e646f6dn) ^ 0xeen,
    k0 ^ 0x6c7967656e657261n,
    k1 ^ 0x7465646279746573n,
  ];
  const whole = bytes.length - (bytes.length % 8);
  for (let i = 0; i < whole; i += 8) {
    let m = 0n;
    for (let j = 7; j >= 0; j--) m = (m << 8n) | BigInt(bytes[i + j]);
    v[3] ^= m;
    round(v);
    v[0] ^= m;
  }
  let last = BigInt(bytes.length & 0xff) << 56n;
  for (let j = bytes.length - 1; j >= whole; j--) last |= BigInt(bytes[j]) << BigInt(8 * (j - whole));
  v[3] ^= last;
  round(v);
  v[0] ^= last;
  v[2] ^= 0xeen;
  for (let i = 0; i < 3; i++) round(v);
  const h1 = v[0] ^ v[1] ^ v[2] ^ v[3];
  v[1] ^= 0xddn;
  for (let i = 0; i < 3; i++) round(v);
  const h2 = v[0] ^ v[1] ^ v[2] ^ v[3];
  return [h1, h2];
}

/** The three 32-bit numbers the index works with: bucket selector g, and f1, f2 for the slot. */
export function indexHashes(text, key) {
  const [h1, h2] = siphash13x128(new TextEncoder().encode(text), 0n, key);
  return {
    g: Number((h1 >> 32n) & 0xffffffffn),
    f1: Number(h1 & 0xffffffffn),
    f2: Number(h2 & 0xffffffffn),
  };
}

/** (d2 + f1 * d1 + f2) mod n, with 32-bit wrap-around in the sum and the product. */
export function slotOf(h, d1, d2, n) {
  const product = Math.imul(h.f1, d1) >>> 0;
  const sum = (((d2 + product) >>> 0) + h.f2) >>> 0;
  return sum % n;
}
