// Prepares /fonts/cjk.ttf for the bundle from Debian's LXGW WenKai Regular.
// The padded copy is cached under build-cache/ and only rebuilt when the source font changes.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, renameSync, statSync, writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';

const root = resolve(import.meta.dirname, '..');
const source = process.env.PAXOLUNE_CJK_FONT ?? '/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf';
const target = resolve(root, 'build-cache/public/fonts/cjk.ttf');
const stampFile = `${target}.source`;

if (!existsSync(source)) {
  console.error(`[font] missing ${source}: run scripts/setup (Debian package fonts-lxgw-wenkai)`);
  process.exit(1);
}
const { size, mtimeMs } = statSync(source);
const stamp = `${source}\n${size}\n${Math.trunc(mtimeMs)}\n`;
if (existsSync(target) && existsSync(stampFile) && readFileSync(stampFile, 'utf8') === stamp) {
  process.exit(0);
}
mkdirSync(dirname(target), { recursive: true });
const partial = `${target}.partial`;
console.log('[font] padding glyph records of', source);
execFileSync('/usr/bin/python3', [resolve(root, 'fonts/pad_glyphs.py'), source, partial], { stdio: 'inherit' });
renameSync(partial, target);
writeFileSync(stampFile, stamp);
console.log('[font] wrote', target);
