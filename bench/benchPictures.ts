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

