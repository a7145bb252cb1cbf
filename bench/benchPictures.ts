// A stand-in picture for speed figures: 96 × 96 with a few flat shapes, about the weight of a
// content-host picture, served the same for every address.
import { UPNG } from '../web/kit/png';

export { median } from './median';

export function benchPicture(): Uint8Array {
  const size = 96;
  const rgba = new Uint8Array(size * size * 4);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const dx = x - 48;
      const dy = y - 48;
      const inside = dx * dx + dy * dy < 40 * 40;
      const band = (x + y) % 24 < 12;
      rgba.set(inside ? (band ? [250, 180, 40, 255] : [240, 120, 60, 255]) : [0, 0, 0, 0], (y * size + x) * 4);
    }
  }
  return new Uint8Array(UPNG.encode([rgba.buffer], size, size, 0));
}


/**
 * Points the kit at a local server that answers every picture with `benchPicture()` and every
 * outline with a small circle, and at the prepared font read from disk. Returns the closer.
 */
export async function serveBenchPictures(): Promise<() => void> {
  const { readFileSync } = await import('node:fs');
  const { createServer } = await import('node:http');
  const { defaultFontPath } = await import('../scripts/sheetTool');
  const { contentBaseUrl } = await import('../web/config');
  const { configureKit, kitEnvironment } = await import('../web/kit/environment');
  const fontPath = defaultFontPath();
  if (!fontPath) throw new Error('no prepared CJK font: run `npm run prepare-font`');
  const font = readFileSync(fontPath);
  const picture = benchPicture();
  const outline =
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><path d="M16 3a13 13 0 1 1 0 26a13 13 0 1 1 0-26z" fill="none" stroke="#000" stroke-width="2"/></svg>';
  const server = createServer((req, res) => {
    if (req.url?.endsWith('.svg')) res.writeHead(200, { 'Content-Type': 'image/svg+xml' }).end(outline);
    else res.writeHead(200, { 'Content-Type': 'image/png' }).end(picture);
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  const address = server.address();
  const base = `http://127.0.0.1:${typeof address === 'object' && address ? address.port : 0}`;
  configureKit({
    fetch: async (url, init) => (url === kitEnvironment.fontUrl ? new Response(font) : fetch(url.replace(contentBaseUrl, base), init)),
  });
  return () => server.close();
}
