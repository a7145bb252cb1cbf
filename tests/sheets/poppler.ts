// Reading rendered sheets back the way a reader sees them: poppler's text, fonts and pixels.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const workDir = mkdtempSync(join(tmpdir(), 'paxolune-sheets-'));
let counter = 0;

/** Writes the bytes to a fresh file and returns its path. */
export function savePdf(bytes: Uint8Array, name = 'sheet'): string {
  const path = join(workDir, `${name}-${++counter}.pdf`);
  writeFileSync(path, bytes);
  return path;
}

/**
 * The text of a page, in content order (`raw`, the default) or in poppler's reading order
 * (`reading`, what a plain `pdftotext` or a copy from a viewer gives).
 */
export function pdfText(path: string, page?: number, order: 'raw' | 'reading' = 'raw'): string {
  const range = page === undefined ? [] : ['-f', String(page), '-l', String(page)];
  const mode = order === 'raw' ? ['-raw'] : [];
  return execFileSync('pdftotext', [...mode, ...range, path, '-'], { encoding: 'utf8' });
}

export function pdfInfo(path: string): Record<string, string> {
  const out = execFileSync('pdfinfo', [path], { encoding: 'utf8' });
  return Object.fromEntries(out.split('\n').filter(Boolean).map((line) => {
    const at = line.indexOf(':');
    return [line.slice(0, at).trim(), line.slice(at + 1).trim()];
  }));
}

export interface FontRow {
  name: string;
  type: string;
  embedded: boolean;
  subset: boolean;
}

export function pdfFonts(path: string): FontRow[] {
  const lines = execFileSync('pdffonts', [path], { encoding: 'utf8' }).split('\n').slice(2).filter(Boolean);
  return lines.map((line) => {
    const cols = line.trim().split(/\s+/);
    // name, type words…, encoding, emb, sub, uni, object, generation
    const n = cols.length;
    return { name: cols[0], type: cols.slice(1, n - 6).join(' '), embedded: cols[n - 5] === 'yes', subset: cols[n - 4] === 'yes' };
  });
}

export function pdfImageCount(path: string, page?: number): number {
  const range = page === undefined ? [] : ['-f', String(page), '-l', String(page)];
  const out = execFileSync('pdfimages', ['-list', ...range, path], { encoding: 'utf8' });
  return out.split('\n').slice(2).filter((line) => line.trim() !== '').length;
}

/** A grey raster of one page at `dpi` (72 gives one pixel per point). */
export interface GreyPage {
  width: number;
  height: number;
  pixels: Uint8Array;
}

export function renderGrey(path: string, page: number, dpi = 72): GreyPage {
  const prefix = join(workDir, `page-${++counter}`);
  execFileSync('pdftoppm', ['-r', String(dpi), '-gray', '-f', String(page), '-l', String(page), '-singlefile', path, prefix]);
  const data = readFileSync(`${prefix}.pgm`);
  // Binary PGM: "P5\n<w> <h>\n<max>\n" then one byte per pixel.
  const header = data.subarray(0, 64).toString('latin1').match(/^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  if (!header) throw new Error('unexpected pdftoppm output');
  const [whole, w, h] = header;
  return { width: Number(w), height: Number(h), pixels: new Uint8Array(data.subarray(whole.length)) };
}

/** Pixels darker than `below` inside a box given in points from the top-left corner. */
export function inkIn(page: GreyPage, box: { left: number; top: number; right: number; bottom: number }, below = 140): number {
  let count = 0;
  for (let y = Math.max(0, box.top); y < Math.min(page.height, box.bottom); y++) {
    for (let x = Math.max(0, box.left); x < Math.min(page.width, box.right); x++) {
      if (page.pixels[y * page.width + x] < below) count++;
    }
  }
  return count;
}

/** Word boxes of a page (points from the top-left corner), as poppler lays them out. */
export function pdfWords(path: string, page: number): { text: string; xMin: number; xMax: number; yMin: number }[] {
  const html = execFileSync('pdftotext', ['-bbox', '-f', String(page), '-l', String(page), path, '-'], { encoding: 'utf8' });
  const words = [...html.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)<\/word>/g)];
  return words.map((m) => ({ text: m[4], xMin: Number(m[1]), yMin: Number(m[2]), xMax: Number(m[3]) }));
}
