// generatePdf of every registered generator's default sheet in Node: pictures from a local
// server (one PNG for every picture, one small outline for every SVG address), the font from the
// build. "first" is the first sheet of a fresh page (font parse and picture fetches included);
// the median is over warm sheets with the font and pictures cached, as in the web view.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { performance } from 'node:perf_hooks';
import { defaultFontPath, startFreshPage } from '../scripts/sheetTool';
import { contentBaseUrl } from '../web/config';
import { configureKit, kitEnvironment } from '../web/kit/environment';
import type { WorksheetGenerator } from '../web/kit/generator';
import { countingSheets } from '../web/tools/counting/sheets';
import { numberSheets } from '../web/tools/numbers/sheets';
import { pictureSheets } from '../web/tools/pictures/sheets';
import { puzzleSheets } from '../web/tools/puzzles/sheets';
import { benchPicture, median } from './benchPictures';

const RUNS = 15;
const OUTLINE =
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><path d="M16 3a13 13 0 1 1 0 26a13 13 0 1 1 0-26z" fill="none" stroke="#000" stroke-width="2"/></svg>';

// Warm-sheet goals by group (ms); the arithmetic sheet keeps its tighter goal of its own.
const groups: Array<[string, ReadonlyArray<readonly [WorksheetGenerator, unknown]>, number]> = [
  ['numbers', numberSheets, 100],
  ['puzzles', puzzleSheets, 100],
  ['pictures', pictureSheets, 200],
  ['counting', countingSheets, 150],
];
const FIRST_SHEET_GOAL_MS = 1000;

async function main() {
  const only = process.argv.slice(2);
  const fontPath = defaultFontPath();
  if (!fontPath) throw new Error('no prepared CJK font: run `npm run prepare-font`');
  const picture = benchPicture();
  const server = createServer((req, res) => {
    if (req.url?.endsWith('.svg')) res.writeHead(200, { 'Content-Type': 'image/svg+xml' }).end(OUTLINE);
    else res.writeHead(200, { 'Content-Type': 'image/png' }).end(picture);
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  const base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  const font = readFileSync(fontPath);
  configureKit({
    fetch: async (address, init) => {
      if (address === kitEnvironment.fontUrl) return new Response(font);
      return fetch(address.replace(contentBaseUrl, base), init);
    },
  });
  console.info = () => {};
  console.warn = () => {};

  for (const [group, entries, goal] of groups) {
    for (const [generator] of entries) {
      if (only.length && !only.includes(generator.code)) continue;
      const params = { ...generator.defaultParams };
      startFreshPage();
      let start = performance.now();
      let bytes = await generator.generatePdf(params, {});
      const first = performance.now() - start;
      const times: number[] = [];
      for (let i = 0; i < RUNS; i++) {
        start = performance.now();
        bytes = await generator.generatePdf(params, {});
        times.push(performance.now() - start);
      }
      console.log(
        `${group}/${generator.code} default sheet (Node, ${generator.getPageCount(params)} pages): ` +
          `warm median ${median(times).toFixed(1)} ms (goal <= ${goal} ms), first sheet ${first.toFixed(0)} ms ` +
          `(goal <= ${FIRST_SHEET_GOAL_MS} ms), ${(bytes.length / 1024).toFixed(1)} KB`,
      );
    }
  }
  server.close();
}

main().catch((error) => {
  console.error('[bench]', error);
  process.exit(1);
});
