// The contour tracer on a 512 × 512 picture: a large irregular shape with a hole and a few small
// separate parts, as a transparent sticker picture has. Pixels in, polygons out (decoding apart).
import { performance } from 'node:perf_hooks';
import { traceContours } from '../web/kit/contour';
import { blankRaster } from '../web/kit/raster';
import { median } from './median';

const RUNS = 25;
const GOAL_MS = 30;

function picture() {
  const size = 512;
  const image = blankRaster(size, size);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const a = Math.atan2(y - 256, x - 256);
      const r = Math.hypot(x - 256, y - 256);
      const body = r < 170 + 40 * Math.sin(5 * a) && Math.hypot(x - 300, y - 220) > 30;
      const parts = Math.hypot(x - 470, y - 60) < 25 || Math.hypot(x - 60, y - 470) < 18 || (x > 20 && x < 30 && y > 20 && y < 200);
      if (body || parts) image.data.set([200, 120, 60, 255], (y * size + x) * 4);
    }
  }
  return image;
}

const image = picture();
const times: number[] = [];
let polygons = 0;
for (let i = 0; i < RUNS; i++) {
  const start = performance.now();
  const report = traceContours(image);
  times.push(performance.now() - start);
  if (!('reason' in report)) polygons = report.result.polygons.length;
}
console.log(`contour tracer, 512 x 512 picture (Node): median ${median(times).toFixed(1)} ms (goal <= ${GOAL_MS} ms), ${polygons} outlines`);
