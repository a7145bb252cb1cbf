// A copybook of 200 pasted characters (the most one sheet prints), in Node with the font and
// pictures of a fresh page, then warm.
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { readFileSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import { defaultFontPath, startFreshPage } from '../scripts/sheetTool';
import { contentBaseUrl } from '../web/config';
import { configureKit, kitEnvironment } from '../web/kit/environment';
import { tracingGenerator } from '../web/tools/numbers/tracing';
import { benchPicture, median } from './benchPictures';

const GOAL_MS = 1000;
const TEXT = '床前明月光疑是地上霜举头望明月低头思故乡春眠不觉晓处处闻啼鸟夜来风雨声花落知多少'.repeat(5).slice(0, 200);

async function main() {
  const fontPath = defaultFontPath();
  if (!fontPath) throw new Error('no prepared CJK font: run `npm run prepare-font`');
  const picture = benchPicture();
  const server = createServer((_req, res) => res.writeHead(200, { 'Content-Type': 'image/png' }).end(picture));
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  const base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  const font = readFileSync(fontPath);
  configureKit({
    fetch: async (address, init) => (address === kitEnvironment.fontUrl ? new Response(font) : fetch(address.replace(contentBaseUrl, base), init)),
  });
  console.info = () => {};
  console.warn = () => {};
  const params = { ...tracingGenerator.defaultParams, preset: 'custom', customChars: TEXT };
  startFreshPage();
  let start = performance.now();
  await tracingGenerator.generatePdf(params, {});
  const first = performance.now() - start;
  const times: number[] = [];
  for (let i = 0; i < 5; i++) {
    start = performance.now();
    await tracingGenerator.generatePdf(params, {});
    times.push(performance.now() - start);
  }
  console.log(
    `numbers/tracing 200 custom characters (Node, ${tracingGenerator.getPageCount(params)} pages): first sheet ${first.toFixed(0)} ms, ` +
      `warm median ${median(times).toFixed(0)} ms (goal <= ${GOAL_MS} ms)`,
  );
  server.close();
}

main().catch((error) => {
  console.error('[bench]', error);
  process.exit(1);
});
