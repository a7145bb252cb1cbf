import { describe, expect, it } from 'vitest';
import { UPNG } from './png';
import { pictureSignature, signaturesAlike } from './pictureLikeness';

/** A 32 × 32 picture: a disc of one colour on a transparent field, centred at (cx, cy). */
function disc(colour: [number, number, number], cx = 16, cy = 16, radius = 12): Uint8Array {
  const rgba = new Uint8Array(32 * 32 * 4);
  for (let y = 0; y < 32; y++) {
    for (let x = 0; x < 32; x++) if (Math.hypot(x - cx, y - cy) <= radius) rgba.set([...colour, 255], (y * 32 + x) * 4);
  }
  return new Uint8Array(UPNG.encode([rgba.buffer], 32, 32, 0));
}

describe('picture likeness', () => {
  it.each([
    ['the same picture', disc([240, 150, 40]), disc([240, 150, 40]), true],
    ['a shade apart', disc([240, 150, 40]), disc([236, 148, 44]), true],
    ['another colour', disc([240, 150, 40]), disc([40, 90, 220]), false],
    ['another shape and place', disc([240, 150, 40]), disc([240, 150, 40], 8, 8, 6), false],
  ])('%s', (_label, a, b, alike) => {
    expect(signaturesAlike(pictureSignature(a)!, pictureSignature(b)!)).toBe(alike);
  });

  it('reads no signature from bytes that are no PNG', () => {
    expect(pictureSignature(new Uint8Array([1, 2, 3]))).toBeNull();
  });
});
