// Times a sheet's worth of picture requests against a running stand-in: 1,000 distinct pictures over
// six kept-alive connections (as a browser page would), first while they are made, then cached.
// Usage: node bench/service-pictures.mjs http://127.0.0.1:PORT
import http from 'node:http';
import { readFileSync } from 'node:fs';

const base = new URL(process.argv[2] ?? 'http://127.0.0.1:10003');
const agent = new http.Agent({ keepAlive: true, maxSockets: 6 });

// 800 emoji-named slugs (rendered from the emoji set) and 200 without an emoji (generated).
const icons = JSON.parse(readFileSync(new URL('../node_modules/@iconify-json/fluent-emoji-flat/icons.json', import.meta.url)));
const emojiSlugs = Object.keys(icons.icons).filter((name) => !/-(dark|light|medium|medium-dark|medium-light)$/.test(name));
const paths = [
  ...emojiSlugs.slice(0, 800).map((slug) => `/paxolune/flashcard/_bench/${slug}.png?v=20260607`),
  ...Array.from({ length: 200 }, (_, i) => `/paxolune/flashcard/bench-made/made-up-${i}.png`),
];

function fetchOne(path) {
  return new Promise((resolve, reject) => {
    const request = http.get({ host: base.hostname, port: base.port, path, agent }, (response) => {
      let bytes = 0;
      response.on('data', (chunk) => (bytes += chunk.length));
      response.on('end', () => (response.statusCode === 200 ? resolve(bytes) : reject(new Error(`${path}: ${response.statusCode}`))));
    });
    request.on('error', reject);
  });
}

async function fetchAll() {
  const started = performance.now();
  const sizes = await Promise.all(paths.map(fetchOne));
  return { ms: performance.now() - started, bytes: sizes.reduce((a, b) => a + b, 0) };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const cold = await fetchAll();
console.log(`pictures: ${paths.length} made on first request in ${cold.ms.toFixed(0)} ms (${(cold.bytes / 1e6).toFixed(1)} MB)`);
const runs = [];
for (let i = 0; i < 7; i++) runs.push((await fetchAll()).ms);
const ms = median(runs);
console.log(`pictures: ${paths.length} cached over 6 kept-alive connections: median ${ms.toFixed(0)} ms of 7 runs (goal < 1000 ms)${ms < 1000 ? '' : '  ** SLOWER THAN THE GOAL **'}`);
agent.destroy();
