// generatePdf of the default arithmetic sheet in Chromium, and the time from a parameter change
// to the preview canvas drawn. A Vite server serves the page, the built font and, as the content
// host, one stand-in picture for every address (so pictures are local and cached after the first sheet).
import react from '@vitejs/plugin-react';
import { createServer as createNetServer, type AddressInfo } from 'node:net';
import { resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { createServer } from 'vite';
import { chromiumArgs } from '../vitest.config';
import { benchPicture } from './benchPictures';

const root = resolve(import.meta.dirname, '..');

function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const probe = createNetServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address() as AddressInfo;
      probe.close(() => done(port));
    });
  });
}

async function main() {
  const port = await freePort();
  const origin = `http://127.0.0.1:${port}`;
  process.env.VITE_CONTENT_BASE = origin;
  const picture = benchPicture();
  const server = await createServer({
    configFile: false,
    root,
    publicDir: resolve(root, 'build-cache/public'),
    logLevel: 'error',
    server: { host: '127.0.0.1', port, strictPort: true },
    plugins: [
      react(),
      {
        name: 'bench-pictures',
        configureServer(dev) {
          dev.middlewares.use((req, res, next) => {
            if (!req.url?.startsWith('/paxolune/')) return next();
            res.setHeader('Content-Type', 'image/png');
            res.end(picture);
          });
        },
      },
    ],
  });
  await server.listen();
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs });
  try {
    const page = await browser.newPage();
    await page.goto(`${origin}/bench/browserBench.html`);
    await page.waitForFunction(() => window.__benchResult !== undefined, null, { timeout: 180_000 });
    const result = await page.evaluate(() => window.__benchResult!);
    if ('error' in result) throw new Error(result.error);
    console.log(`arithmetic generatePdf (Chromium, 5 pages, decorated, font and pictures cached): median ${result.generateMedian.toFixed(1)} ms (goal < 150 ms); first sheet ${result.firstSheet.toFixed(0)} ms`);
    console.log(`arithmetic PDF size in Chromium: ${(result.size / 1024).toFixed(1)} KB`);
    console.log(`preview: the sheet opened in the renderer and page 1 drawn 560 px wide: median ${result.openAndDrawMedian.toFixed(0)} ms`);
    console.log(`preview: parameter change to canvas drawn: median ${result.changeToCanvasMedian.toFixed(0)} ms (goal: 350 ms calm + < 300 ms)`);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error('[bench]', error);
  process.exit(1);
});
