// generatePdf of the default arithmetic sheet in Node: pictures from a local server, the font
// from the build, both cached after the first sheet as in the web view.
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { performance } from 'node:perf_hooks';
import { contentBaseUrl } from '../web/config';
import { configureKit, kitEnvironment } from '../web/kit/environment';
import { arithmeticGenerator } from '../web/tools/numbers/arithmetic';
import { defaultFontPath } from '../scripts/sheetTool';
import { readFileSync } from 'node:fs';
import { benchPicture, median } from './benchPictures';

const RUNS = 25;

async function main() {
  const fontPath = defaultFontPath();
  if (!fontPath) throw new Error('no prepared CJK font: run `npm run prepare-font`');
  const picture = benchPicture();
  const server = createServer((_req, res) => res.writeHead(200, { 'Content-Type': 'image/png' }).end(picture));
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

  const params = { ...arithmeticGenerator.defaultParams };
  let start = performance.now();
  const first = await arithmeticGenerator.generatePdf(params, {});
  const cold = performance.now() - start;
  const times: number[] = [];
  let bytes = first;
  for (let i = 0; i < RUNS; i++) {
    start = performance.now();
    bytes = await arithmeticGenerator.generatePdf(params, {});
    times.push(performance.now() - start);
  }
  server.close();
  console.log(`arithmetic generatePdf (Node, 5 pages, decorated, font and pictures cached): median ${median(times).toFixed(1)} ms over ${RUNS} runs (goal < 60 ms); first sheet ${cold.toFixed(0)} ms`);
  console.log(`arithmetic PDF size (5 pages, decorated): ${(bytes.length / 1024).toFixed(1)} KB (goal < 200 KB)`);
}

main().catch((error) => {
  console.error('[bench]', error);
  process.exit(1);
});
