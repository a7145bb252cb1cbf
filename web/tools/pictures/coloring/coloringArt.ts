import { contentBaseUrl } from '../../../config';
import { pickBySeed, seededRandom, shuffleList, type RandomStream } from '../../../kit/random';
import type { PageTheme } from '../../../kit/theme';
import {
  arcPolyline, balloonMotif, butterflyMotif, cakeMotif, circle, cloud, cupcake, fishMotif, flowerMotif, houseMotif, kite, line,
  owlMotif, planet, polygon, ringPoints, rocketMotif, shell, smallFlower, smallStar, starfish, sunSceneMotif, sunWithRayLines, treeMotif,
  type ColoringOp,
} from './coloringMotifs';
import {
  coloringFamilyRows, coloringPictureRows, coloringPictureTopics, coloringStyles, mandalaSettings, pictureFamilyRow,
  type ColoringPictureRow, type Difficulty, type FamilyRow,
} from './coloringTables';
import { coloringThemes } from './coloringThemes';

export type { ColoringOp } from './coloringMotifs';

// The coloring sheet's model: which drawing or pictures each page shows, as plain values.

export interface ColoringFamily extends FamilyRow {
  build(random: RandomStream, difficulty: Difficulty, variantIndex: number): ColoringOp[];
}

export interface Placement {
  scale?: number;
  flipX?: boolean;
  flipY?: boolean;
  dx?: number;
  dy?: number;
}

export function transformOps(ops: readonly ColoringOp[], { scale = 1, flipX = false, flipY = false, dx = 0, dy = 0 }: Placement): ColoringOp[] {
  const sx = flipX ? -scale : scale;
  const sy = flipY ? -scale : scale;
  const k = Math.abs(scale);
  const X = (x: number) => x * sx + dx;
  const Y = (y: number) => y * sy + dy;
  return ops.map((op): ColoringOp => {
    switch (op.kind) {
      case 'circle':
        return { kind: 'circle', x: X(op.x), y: Y(op.y), r: op.r * k };
      case 'ellipse':
        return { kind: 'ellipse', x: X(op.x), y: Y(op.y), rx: op.rx * k, ry: op.ry * k };
      case 'line':
        return { kind: 'line', x1: X(op.x1), y1: Y(op.y1), x2: X(op.x2), y2: Y(op.y2) };
      case 'polygon':
        return { kind: 'polygon', points: op.points.map(([x, y]) => [X(x), Y(y)] as [number, number]) };
    }
  });
}

// --- mandala ----------------------------------------------------------------------------------

const BAND_KINDS = ['ring', 'petals', 'circles', 'triangles', 'rays', 'zigzag'] as const;

export function buildMandala(random: RandomStream, difficulty: Difficulty): ColoringOp[] {
  const settings = mandalaSettings[difficulty];
  const folds = settings.foldChoices[Math.floor(random() * 2)];
  const bands = shuffleList(BAND_KINDS, random).slice(0, settings.layers);
  const ops: ColoringOp[] = [circle(0, 0, 1)];
  const w = 0.73 / settings.layers;
  const n = folds;
  bands.forEach((kind, f) => {
    const outer = 0.95 - f * w;
    const inner = outer - w;
    const m = (inner + outer) / 2;
    const at = (r: number, angle: number): [number, number] => [r * Math.cos(angle), r * Math.sin(angle)];
    switch (kind) {
      case 'ring':
        ops.push(circle(0, 0, inner), circle(0, 0, outer));
        break;
      case 'petals': {
        const o = (Math.PI / n) * 0.6;
        for (let k = 0; k < n; k++) {
          const c = (2 * Math.PI * k) / n;
          ops.push(polygon(at(inner, c), at(m, c + o), at(outer, c), at(m, c - o)));
        }
        if (random() > 0.4) for (const [x, y] of ringPoints(n, m)) ops.push(circle(x, y, (outer - inner) * 0.12));
        break;
      }
      case 'circles': {
        const q = Math.min((outer - inner) / 2.2, (Math.PI * m) / n / 1.2);
        for (const [x, y] of ringPoints(n, m)) ops.push(circle(x, y, q));
        ops.push(circle(0, 0, outer));
        break;
      }
      case 'triangles': {
        const o = (Math.PI / n) * 0.55;
        for (let k = 0; k < n; k++) {
          const c = (2 * Math.PI * k) / n;
          ops.push(polygon(at(inner, c + o), at(outer, c), at(inner, c - o)));
        }
        if (random() > 0.5) for (const [x, y] of ringPoints(n, 0.4 * inner + 0.6 * outer)) ops.push(circle(x, y, (outer - inner) * 0.1));
        break;
      }
      case 'rays': {
        ops.push(circle(0, 0, inner), circle(0, 0, outer));
        const a = ringPoints(n, inner);
        const b = ringPoints(n, outer);
        for (let k = 0; k < n; k++) ops.push(line(a[k][0], a[k][1], b[k][0], b[k][1]));
        break;
      }
      case 'zigzag': {
        ops.push(circle(0, 0, inner));
        const a = ringPoints(n, inner);
        const b = ringPoints(n, outer, Math.PI / n);
        for (let k = 0; k < n; k++) {
          ops.push(line(a[k][0], a[k][1], b[k][0], b[k][1]));
          const next = a[(k + 1) % n];
          ops.push(line(b[k][0], b[k][1], next[0], next[1]));
        }
        break;
      }
    }
  });
  const e = 0.18;
  const petals = settings.centerPetals[Math.floor(random() * 2)];
  ops.push(circle(0, 0, 0.35 * e));
  for (const [x, y] of ringPoints(petals, 0.7 * e)) ops.push(circle(x, y, 0.28 * e));
  ops.push(circle(0, 0, e));
  return ops;
}

// --- compositions -----------------------------------------------------------------------------

const at = (motif: () => ColoringOp[], placement: Placement) => transformOps(motif(), placement);
/** "a/b": a on hard, b on the other difficulties. */
const hardOr = (difficulty: Difficulty, hard: number, other: number) => (difficulty === 'hard' ? hard : other);
const diamond = (x: number, y: number, r: number): ColoringOp => polygon([x, y + r], [x + r, y], [x, y - r], [x - r, y]);
const bubbles = (spots: Array<[number, number, number]>) => spots.map(([x, y, r]) => circle(x, y, r));

type Composition = (difficulty: Difficulty) => ColoringOp[];

const compositions: Readonly<Record<string, readonly [Composition, Composition, Composition, Composition]>> = {
  flower: [
    () => flowerMotif(),
    () => [
      ...at(flowerMotif, { scale: 0.48, dx: -0.36, dy: -0.06 }),
      ...at(flowerMotif, { scale: 0.52, dx: 0.03, dy: 0.02 }),
      ...at(flowerMotif, { scale: 0.45, dx: 0.38, dy: -0.1 }),
      diamond(0, -0.72, 0.07),
    ],
    () => [
      ...at(flowerMotif, { scale: 0.64, dy: 0.24 }),
      polygon([-0.32, -0.37], [0.32, -0.37], [0.24, -0.92], [-0.24, -0.92]),
      line(-0.32, -0.45, 0.32, -0.45),
      line(-0.31, -0.5, 0.31, -0.5),
    ],
    (d) => [
      ...at(flowerMotif, { scale: 0.66, dx: -0.23, dy: 0.02 }),
      ...at(butterflyMotif, { scale: hardOr(d, 0.36, 0.32), flipX: true, dx: 0.42, dy: 0.42 }),
      ...smallFlower(0.42, -0.52, 0.72),
    ],
  ],
  butterfly: [
    () => butterflyMotif(),
    () => [
      ...at(butterflyMotif, { scale: 0.58, dx: -0.27, dy: 0.17 }),
      ...at(butterflyMotif, { scale: 0.46, flipX: true, dx: 0.42, dy: -0.14 }),
      ...smallFlower(-0.62, -0.55, 0.65),
      ...smallFlower(0.62, -0.58, 0.55),
    ],
    () => [
      ...at(butterflyMotif, { scale: 0.7, dy: 0.14 }),
      ...smallFlower(-0.62, -0.56, 0.6),
      ...smallFlower(0.5, -0.58, 0.5),
      ...smallFlower(0.74, -0.42, 0.42),
    ],
    () => [
      ...at(butterflyMotif, { scale: 0.78, dy: 0.04 }),
      ...smallStar(-0.72, 0.72, 0.05),
      ...smallStar(0.72, 0.63, 0.06),
      ...smallStar(-0.6, -0.18, 0.04),
      ...smallStar(0.62, -0.34, 0.04),
    ],
  ],
  fish: [
    () => fishMotif(),
    () => [...at(fishMotif, { scale: 0.62, dx: -0.24, dy: 0.18 }), ...at(fishMotif, { scale: 0.42, flipX: true, dx: 0.46, dy: -0.32 }), ...shell(-0.58, -0.72, 0.62)],
    (d) => [
      ...shell(-0.3, 0.2, hardOr(d, 1.15, 1)),
      ...starfish(0.42, -0.15, 1.05),
      ...bubbles([[0.5, 0.45, 0.04], [0.6, 0.58, 0.05], [0.5, 0.72, 0.06], [-0.7, -0.35, 0.05]]),
      line(-0.95, -0.82, 0.95, -0.82),
    ],
    () => [...at(fishMotif, { scale: 0.66, flipX: true, dx: 0.08, dy: 0.1 }), ...starfish(-0.52, -0.58, 0.75), line(-0.95, -0.78, 0.95, -0.78)],
  ],
  owl: [
    () => owlMotif(),
    () => [...at(owlMotif, { scale: 0.58, dx: -0.26, dy: -0.04 }), ...at(owlMotif, { scale: 0.46, flipX: true, dx: 0.39, dy: -0.18 }), line(-0.95, -0.66, 0.95, -0.66)],
    () => [
      ...at(owlMotif, { scale: 0.72, dy: -0.08 }),
      circle(0.57, 0.65, 0.16),
      circle(0.62, 0.7, 0.04),
      ...smallStar(-0.7, 0.7, 0.04),
      ...smallStar(-0.48, 0.55, 0.035),
      ...smallStar(0.78, 0.35, 0.03),
    ],
    (d) => [...at(owlMotif, { scale: 0.58, dx: 0.23, dy: -0.15 }), ...at(treeMotif, { scale: hardOr(d, 0.58, 0.5), dx: -0.42, dy: -0.12 })],
  ],
  sun: [
    () => sunSceneMotif(),
    () => [
      ...[0.42, 0.54, 0.66, 0.78].flatMap((r) => arcPolyline(0, -0.34, r, 0.08 * Math.PI, 0.92 * Math.PI, 18)),
      ...cloud(-0.58, 0.1, 0.85),
      ...cloud(0.58, -0.02, 0.75),
      line(-0.95, -0.58, 0.95, -0.58),
    ],
    (d) => [...at(sunSceneMotif, { scale: 0.72, dx: -0.1, dy: 0.02 }), ...kite(0.58, 0.3, hardOr(d, 0.95, 0.78))],
    () => [...sunWithRayLines(-0.42, 0.48, 0.24), ...cloud(0.34, 0.42, 1), ...cloud(0.1, -0.16, 0.8), ...arcPolyline(0, -0.76, 0.82, 0.08 * Math.PI, 0.92 * Math.PI, 18)],
  ],
  tree: [
    () => treeMotif(),
    () => [...at(treeMotif, { scale: 0.58, dx: -0.28, dy: -0.1 }), ...at(treeMotif, { scale: 0.44, dx: 0.34, dy: -0.26 }), ...smallFlower(0.68, -0.58, 0.48)],
    (d) => [...at(treeMotif, { scale: 0.78, dy: -0.08 }), ...kite(0.62, 0.56, hardOr(d, 0.58, 0.48))],
    () => [...at(treeMotif, { scale: 0.68, dx: 0.12, dy: -0.1 }), ...smallFlower(-0.64, -0.56, 0.68), ...smallFlower(-0.44, -0.62, 0.48), ...cloud(-0.58, 0.64, 0.7)],
  ],
  cake: [
    () => cakeMotif(),
    () => [...cupcake(-0.36, 0.12, 0.92), ...cupcake(0.32, -0.02, 0.78), line(-0.95, -0.52, 0.95, -0.52)],
    () => [...at(cakeMotif, { scale: 0.72, dy: -0.08 }), ...smallStar(-0.66, 0.58, 0.05), ...smallStar(0.68, 0.48, 0.04), circle(-0.7, 0.2, 0.02), circle(0.72, 0.1, 0.02)],
    () => [...cupcake(0, 0.14, 1.15), ...smallStar(-0.55, 0.48, 0.05), ...smallStar(0.56, 0.42, 0.04), ...smallStar(-0.42, -0.5, 0.035), ...smallStar(0.46, -0.55, 0.035)],
  ],
  rocket: [
    () => rocketMotif(),
    (d) => [...at(rocketMotif, { scale: 0.7, dx: -0.12, dy: -0.03 }), ...planet(0.58, 0.46, hardOr(d, 0.95, 0.78))],
    () => [...at(rocketMotif, { scale: 0.52, dx: -0.34, dy: 0.1 }), ...at(rocketMotif, { scale: 0.42, flipX: true, dx: 0.35, dy: -0.22 }), ...planet(0.42, 0.48, 0.58)],
    () => [...at(rocketMotif, { scale: 0.76, dy: 0.02 }), ...cloud(-0.62, -0.56, 0.62), ...cloud(0.54, -0.66, 0.54)],
  ],
  balloon: [
    () => balloonMotif(),
    () => [...at(balloonMotif, { scale: 0.64, dx: -0.25, dy: 0.03 }), ...at(balloonMotif, { scale: 0.48, dx: 0.42, dy: -0.18 })],
    () => [...kite(-0.18, 0.25, 1.2), ...cloud(-0.64, 0.62, 0.7), ...cloud(0.58, 0.42, 0.62)],
    () => [...at(balloonMotif, { scale: 0.76, dy: 0.04 }), ...arcPolyline(0, -0.7, 0.86, 0.08 * Math.PI, 0.92 * Math.PI, 18)],
  ],
  house: [
    () => houseMotif(),
    () => [...at(houseMotif, { scale: 0.56, dx: -0.32, dy: -0.13 }), ...at(houseMotif, { scale: 0.42, dx: 0.38, dy: -0.24 }), ...cloud(0.42, 0.58, 0.62)],
    (d) => [...at(houseMotif, { scale: 0.62, dx: 0.18, dy: -0.16 }), ...at(treeMotif, { scale: hardOr(d, 0.45, 0.38), dx: -0.52, dy: -0.24 })],
    () => [...at(houseMotif, { scale: 0.72, dy: -0.1 }), ...smallFlower(-0.62, -0.56, 0.55), ...smallFlower(0.66, -0.58, 0.48)],
  ],
};

export const coloringFamilies: readonly ColoringFamily[] = coloringFamilyRows.map((row) => ({
  ...row,
  build:
    row.code === 'mandala'
      ? (random: RandomStream, difficulty: Difficulty) => buildMandala(random, difficulty)
      : (_random: RandomStream, difficulty: Difficulty, variantIndex: number) => compositions[row.code][((variantIndex % 4) + 4) % 4](difficulty),
}));

export const pictureFamily: ColoringFamily = { ...pictureFamilyRow, build: () => [] };

// --- counts -----------------------------------------------------------------------------------

export interface ColoringSettings {
  style: string;
  difficulty: Difficulty;
  pictureTopic: string;
  picturePerPage: number;
  count: number;
  seed: number;
}

const familyByCode = new Map(coloringFamilies.map((family) => [family.code, family]));

export function familiesForStyle(style: string): ColoringFamily[] {
  if (style === 'picture') return [];
  if (style === 'mandala') return [familyByCode.get('mandala')!];
  const group = coloringStyles.find((row) => row.code === style);
  if (group) return group.familyCodes.map((code) => familyByCode.get(code)!);
  const single = familyByCode.get(style);
  if (single) return [single];
  return familiesForStyle('random');
}

/** The pictures a picture-style sheet draws from, in list order (see the fallbacks). */
export function filteredPictures(pictureTopic: string, difficulty: Difficulty): ColoringPictureRow[] {
  const inTopic = pictureTopic === 'all' ? coloringPictureRows : coloringPictureRows.filter((row) => row.topic === pictureTopic);
  const matching = inTopic.filter((row) => row.difficulty === difficulty);
  if (matching.length > 0) return matching;
  if (inTopic.length > 0) return inTopic.slice();
  const anyTopic = coloringPictureRows.filter((row) => row.difficulty === difficulty);
  return anyTopic.length > 0 ? anyTopic : coloringPictureRows.slice();
}

/** The first of the current, easy, medium, hard difficulties of which the topic has pictures. */
export function fallbackDifficulty(pictureTopic: string, current: Difficulty): Difficulty {
  const has = (d: Difficulty) => coloringPictureRows.some((row) => row.topic === pictureTopic && row.difficulty === d);
  if (has(current)) return current;
  return (['easy', 'medium', 'hard'] as const).find(has) ?? current;
}

export function picturesPerPage(settings: ColoringSettings): number {
  return settings.style === 'picture' ? (settings.picturePerPage === 2 ? 2 : 1) : 1;
}

export function maxColoringCount(settings: ColoringSettings): number {
  if (settings.style === 'picture') return Math.max(1, filteredPictures(settings.pictureTopic, settings.difficulty).length);
  if (settings.style === 'mandala') return 20;
  return Math.max(1, familiesForStyle(settings.style).reduce((sum, family) => sum + family.variantCount, 0));
}

export function clampedColoringCount(settings: ColoringSettings): number {
  return Math.max(1, Math.min(settings.count, maxColoringCount(settings)));
}

export function coloringPageCount(settings: ColoringSettings): number {
  return Math.max(1, Math.ceil(clampedColoringCount(settings) / picturesPerPage(settings)));
}

// --- pages ------------------------------------------------------------------------------------

export interface ColoringPicture extends ColoringPictureRow {
  topicLabel: string;
  url: string;
}

export function coloringPictureUrl(row: ColoringPictureRow): string {
  return `${contentBaseUrl}/paxolune/coloring/${row.topic}/${row.slug}.png`;
}

export interface ColoringPage {
  family: ColoringFamily;
  variantIndex: number;
  ops: ColoringOp[];
  theme: PageTheme;
  pictures: ColoringPicture[];
}

const int32 = (n: number) => n | 0;

export function pickFamilyVariant(style: string, pageIndex: number, seed: number): { family: ColoringFamily; variantIndex: number } {
  const families = familiesForStyle(style);
  if (families.length === 0) return { family: pictureFamily, variantIndex: 0 };
  const total = Math.max(1, families.reduce((sum, family) => sum + family.variantCount, 0));
  let r = Math.abs(int32(seed * 41 + pageIndex * 109)) % total;
  for (const family of families) {
    if (r < family.variantCount) return { family, variantIndex: r };
    r -= family.variantCount;
  }
  return { family: families[families.length - 1], variantIndex: 0 };
}

/** Picture number j of the filtered list, from a seeded start offset. */
export function pictureAt(settings: ColoringSettings, j: number): ColoringPicture {
  const filtered = filteredPictures(settings.pictureTopic, settings.difficulty);
  const offset = Math.floor(seededRandom(settings.seed * 7919 + 4049)() * filtered.length);
  const row = filtered[(offset + j) % filtered.length];
  const topicLabel = coloringPictureTopics.find((topic) => topic.code === row.topic)?.label ?? row.topic;
  return { ...row, topicLabel, url: coloringPictureUrl(row) };
}

/** Page i of the sheet; `settings.seed` is the effective seed (never 0). */
export function buildColoringPage(settings: ColoringSettings, pageIndex: number): ColoringPage {
  const p = settings.seed * 7919 + pageIndex * 131;
  const random = seededRandom(p);
  // Picture style has no vector family; its page still takes its theme from the page seed.
  const { family, variantIndex } = pickFamilyVariant(settings.style, pageIndex, settings.seed);
  const ops = family.build(random, settings.difficulty, variantIndex);
  const theme = pickBySeed(p * 17 + 3, coloringThemes);
  const pictures: ColoringPicture[] = [];
  if (settings.style === 'picture') {
    const k = picturesPerPage(settings);
    const end = Math.min(clampedColoringCount(settings), pageIndex * k + k);
    for (let j = pageIndex * k; j < end; j++) pictures.push(pictureAt(settings, j));
  }
  return { family, variantIndex, ops, theme, pictures };
}
