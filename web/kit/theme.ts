import { rgb, type RGB } from 'pdf-lib';
import type { PictureSlug } from '../catalogue/pictureCatalogue';

/** RGB triple of integers 0-255. */
export type Rgb255 = readonly [number, number, number];

/** A page decoration: the title's pictures and the page colours. */
export interface PageTheme {
  title: string;
  start: PictureSlug;
  end: PictureSlug;
  startBg: Rgb255;
  endBg: Rgb255;
  ambient: readonly [PictureSlug, PictureSlug];
}

/** The page fill: each channel of `startBg` 35 % of the way toward white. */
export function themePageBackground(theme: PageTheme): Rgb255 {
  const lift = (c: number) => Math.round(c + (255 - c) * 0.35);
  return [lift(theme.startBg[0]), lift(theme.startBg[1]), lift(theme.startBg[2])];
}

/** A darker accent of `startBg` (fractions 0-1): each channel less k, never below 0. */
export function themeAccentColor(theme: PageTheme, k = 0.25): [number, number, number] {
  const dim = (c: number) => Math.max(0, c / 255 - k);
  return [dim(theme.startBg[0]), dim(theme.startBg[1]), dim(theme.startBg[2])];
}

/** pdf-lib colour of a 0-255 triple. */
export function rgbOf255(c: Rgb255): RGB {
  return rgb(c[0] / 255, c[1] / 255, c[2] / 255);
}

/** pdf-lib colour of a 0-1 triple. */
export function rgbOf(c: readonly [number, number, number]): RGB {
  return rgb(c[0], c[1], c[2]);
}

/** Marks, digits and paths of answer versions. */
export const ANSWER_RED = rgb(0.86, 0.15, 0.15);
