// Where the rows of a drill page lie, and how a group of pictures fills its box.

/** Rows fill the band from y 674 down to y 110. */
export const ROW_BAND_TOP = 674;
export const ROW_BAND_HEIGHT = 564;

export interface RowBox {
  bottom: number;
  height: number;
  centre: number;
}

/** Row r (0 at the top) of `rows` rows with gap g between them. */
export function rowBox(rows: number, gap: number, r: number): RowBox {
  const height = (ROW_BAND_HEIGHT - gap * (rows - 1)) / rows;
  const bottom = ROW_BAND_TOP - height - r * (height + gap);
  return { bottom, height, centre: bottom + height / 2 };
}

export interface Box {
  x: number;
  y: number;
  w: number;
  h: number;
}

export const clamp = (value: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, value));

/** Side of each of n pictures side by side in a box: fills the height by f, never below 14 or above zmax. */
export function groupPictureSide(box: Box, n: number, f: number, zmax: number): number {
  return clamp(Math.min(box.h * f, (box.w - 12) / Math.max(n, 1)), 14, zmax);
}

/** Lower-left corners of n pictures of side z, the run centred in the box. */
export function groupPicturePlaces(box: Box, n: number, z: number): { x: number; y: number }[] {
  const left = box.x + (box.w - n * z) / 2;
  const y = box.y + box.h / 2 - z / 2;
  return Array.from({ length: n }, (_, i) => ({ x: left + i * z, y }));
}
