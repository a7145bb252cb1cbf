#!/usr/bin/env node
// Packs a built front-end folder into the host's asset table: every file brotli-compressed
// (outputs cached by content, so an unchanged file is not compressed again) except the fonts,
// which are stored as they are, an assembler file that links the stored bytes in with .incbin,
// and a C++ file with the entries and the perfect-hash index over their paths.
//
// node assets.mjs --dist DIR --out DIR --cache DIR --name FUNCTION
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, renameSync, statSync, unlinkSync, writeFileSync } from 'node:fs';
import { join, relative, resolve, sep } from 'node:path';
import { promisify } from 'node:util';
import zlib from 'node:zlib';
import { indexHashes, slotOf } from './siphash.mjs';
import { cppString, parseArgs, writeIfChanged } from './write-if-changed.mjs';

const brotli = promisify(zlib.brotliCompress);
const args = parseArgs(process.argv.slice(2));
const dist = resolve(args.dist);
const outDir = resolve(args.out);
const cacheDir = resolve(args.cache);
const name = args.name;
if (!/^[a-z_][a-z0-9_]*$/.test(name ?? '')) throw new Error('--name must be a C identifier');

function listFiles(dir) {
  const found = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const full = join(dir, entry.name);
    if (entry.isDirectory()) found.push(...listFiles(full));
    else if (entry.isFile()) found.push(full);
  }
  return found;
}

// Large files get a quicker setting: the font at the highest one costs most of a minute for 4 %.
function qualityFor(size) {
  return size > 4 * 1024 * 1024 ? 9 : 11;
}

// A font is fetched whole once the home page shows and would otherwise be decompressed (more than
// half a second for the CJK font) on every request: the host serves it straight from the
// executable instead, at the price of a few megabytes more on disk.
const STORED_RAW = /\.(ttf|otf)$/i;

async function packFile(file) {
  if (STORED_RAW.test(file)) return { ...storedAsItIs(file), storage: 'raw' };
  return { ...(await compressed(file)), storage: 'brotli' };
}

// Kept under its digest like the compressed outputs, so a changed file changes the table's source.
function storedAsItIs(file) {
  const bytes = readFileSync(file);
  const digest = createHash('sha256').update(bytes).digest('hex');
  const cached = join(cacheDir, `${digest}-raw.bin`);
  if (!existsSync(cached)) {
    writeFileSync(`${cached}.tmp`, bytes);
    renameSync(`${cached}.tmp`, cached);
  }
  return { cached, stored: bytes.length, original: bytes.length };
}

async function compressed(file) {
  const bytes = readFileSync(file);
  const quality = qualityFor(bytes.length);
  const digest = createHash('sha256').update(bytes).digest('hex');
  const cached = join(cacheDir, `${digest}-q${quality}.br`);
  if (!existsSync(cached)) {
    const out = await brotli(bytes, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: quality,
        [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    });
    writeFileSync(`${cached}.tmp`, out);
    renameSync(`${cached}.tmp`, cached);
  }
  return { cached, stored: statSync(cached).size, original: bytes.length };
}

// Hash and displace: buckets of about five keys, the fullest bucket placed first, each bucket
// given the first displacement pair that puts all its keys in free slots.
function buildIndex(paths) {
  const n = paths.length;
  const bucketCount = Math.max(1, Math.ceil(n / 5));
  let seed = 0x9e3779b97f4a7c15n;
  for (let attempt = 0; attempt < 1000; attempt++) {
    seed = (seed * 6364136223846793005n + 1442695040888963407n) & ((1n << 64n) - 1n);
    const key = seed;
    const hashes = paths.map((p) => indexHashes(p, key));
    const buckets = Array.from({ length: bucketCount }, (_, i) => ({ index: i, keys: [] }));
    hashes.forEach((h, i) => buckets[h.g % bucketCount].keys.push(i));
    buckets.sort((a, b) => b.keys.length - a.keys.length || a.index - b.index);
    const taken = new Array(n).fill(false);
    const pairs = new Array(bucketCount).fill(null).map(() => [0, 0]);
    let placedAll = true;
    for (const bucket of buckets) {
      let placed = false;
      search: for (let d1 = 0; d1 < n && !placed; d1++) {
        for (let d2 = 0; d2 < n; d2++) {
          const slots = bucket.keys.map((k) => slotOf(hashes[k], d1, d2, n));
          if (slots.some((s) => taken[s]) || new Set(slots).size !== slots.length) continue;
          slots.forEach((s) => (taken[s] = true));
          pairs[bucket.index] = [d1, d2];
          placed = true;
          break search;
        }
      }
      if (!placed) {
        placedAll = false;
        break;
      }
    }
    if (!placedAll) continue;
    const order = new Array(n);
    hashes.forEach((h, i) => {
      const [d1, d2] = pairs[h.g % bucketCount];
      order[slotOf(h, d1, d2, n)] = i;
    });
    return { key, pairs, order };
  }
  throw new Error('no perfect-hash key found for the asset table');
}

mkdirSync(cacheDir, { recursive: true });
const files = existsSync(dist) ? listFiles(dist).sort() : [];
const paths = files.map((f) => `/${relative(dist, f).split(sep).join('/')}`);
const packed = await Promise.all(files.map(packFile));
const { key, pairs, order } = paths.length ? buildIndex(paths) : { key: 0n, pairs: [[0, 0]], order: [] };

const symbol = (slot) => `${name}_bytes_${slot}`;
const asm = [
  `  .section .rodata.${name},"a",@progbits`,
  ...order.flatMap((fileIndex, slot) => [
    `  .globl ${symbol(slot)}`,
    `  .type ${symbol(slot)}, @object`,
    `  .balign 16`,
    `${symbol(slot)}:`,
    `  .incbin "${packed[fileIndex].cached}"`,
    `  .size ${symbol(slot)}, . - ${symbol(slot)}`,
  ]),
  `  .previous`,
  '',
].join('\n');

const cpp = [
  `// Generated from ${dist} by context/generate/assets.mjs.`,
  '#include "runtime/asset_table.h"',
  '',
  '// The compressed files, linked in as they are.',
  `__asm__(${cppString(asm)});`,
  '',
  ...order.map((_, slot) => `extern "C" const unsigned char ${symbol(slot)}[];`),
  '',
  'namespace paxolune {',
  'namespace {',
  ...(order.length
    ? [
        'const AssetEntry kEntries[] = {',
        ...order.map((fileIndex, slot) => {
          const p = packed[fileIndex];
          return `    {${cppString(paths[fileIndex])}, ${symbol(slot)}, ${p.stored}, ${p.original}, AssetStorage::${p.storage}},`;
        }),
        '};',
      ]
    : ['const AssetEntry* const kEntries = nullptr;']),
  `const AssetDisplacement kPairs[] = {${pairs.map(([a, b]) => `{${a}u, ${b}u}`).join(', ')}};`,
  '}  // namespace',
  '',
  `const AssetTable& ${name}() {`,
  `  static const AssetTable table{0x${key.toString(16)}ull, {kPairs, ${pairs.length}}, {kEntries, ${order.length}}};`,
  '  return table;',
  '}',
  '}  // namespace paxolune',
  '',
].join('\n');

writeIfChanged(join(outDir, `${name}.cpp`), cpp);
// The cache belongs to this table alone: outputs of files that changed since are dropped.
const used = new Set(packed.map((p) => p.cached));
for (const file of readdirSync(cacheDir)) {
  if (/^[0-9a-f]{64}-(q[0-9]+\.br|raw\.bin)$/.test(file) && !used.has(join(cacheDir, file))) unlinkSync(join(cacheDir, file));
}
const total = packed.reduce((sum, p) => sum + p.stored, 0);
console.log(`[assets] ${paths.length} files, ${total} bytes stored, key 0x${key.toString(16)}, ${pairs.length} pairs`);
