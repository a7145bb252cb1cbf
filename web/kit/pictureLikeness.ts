import { UPNG } from './png';

// Whether two pictures look alike to a child, from their pixels: both are shrunk to a few
// squares of colour laid on white paper, and compared square by square. Two drawings of one thing
// (a die and a game die, a moon and a crescent moon) come out nearly equal; different things, even
// of one colour, do not.

const SIDE = 16;
/** Mean difference per colour channel (0-255) under which two pictures count as one. */
const ALIKE_BELOW = 4;

/** The picture as SIDE × SIDE squares of RGB on white, or null when it is no readable PNG. */
export function pictureSignature(bytes: Uint8Array): Float32Array | null {
  try {
    const image = UPNG.decode(bytes.slice().buffer);
    const rgba = new Uint8Array(UPNG.toRGBA8(image)[0]);
    const { width, height } = image;
    if (width === 0 || height === 0) return null;
    const sum = new Float32Array(SIDE * SIDE * 3);
    const count = new Float32Array(SIDE * SIDE);
    for (let y = 0; y < height; y++) {
      const row = Math.floor((y * SIDE) / height) * SIDE;
      for (let x = 0; x < width; x++) {
        const i = (y * width + x) * 4;
        const alpha = rgba[i + 3] / 255;
        const square = row + Math.floor((x * SIDE) / width);
        for (let c = 0; c < 3; c++) sum[square * 3 + c] += rgba[i + c] * alpha + 255 * (1 - alpha);
        count[square]++;
      }
    }
    for (let square = 0; square < SIDE * SIDE; square++) for (let c = 0; c < 3; c++) sum[square * 3 + c] /= count[square] || 1;
    return sum;
  } catch {
    return null;
  }
}

export function signaturesAlike(a: Float32Array, b: Float32Array): boolean {
  let difference = 0;
  for (let i = 0; i < a.length; i++) difference += Math.abs(a[i] - b[i]);
  return difference / a.length < ALIKE_BELOW;
}
