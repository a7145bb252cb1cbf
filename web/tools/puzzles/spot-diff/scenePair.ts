import { effectiveSeed, pickBySeed, seededRandom, shuffleList, type RandomStream } from '../../../kit/random';
import { pick } from '../common/params';
import { DIFF_KINDS, spotDiffLevels, type DiffKind, type SpotDiffParams } from './spotDiffParams';
import { spotDiffScenes, type SpotDiffScene } from './spotDiffScenes';
import { looksAlike } from '../../../catalogue/lookAlikes';

/** Whether a child would take two pictures for one another. */
export type PicturesAlike = (a: string, b: string) => boolean;

/** A picture in a scene box: centre as fractions of the box (y from the bottom), side in points. */
export interface SceneObject {
  id: number;
  emoji: string;
  x: number;
  y: number;
  size: number;
}

export interface Difference {
  type: DiffKind;
  /** Where to circle, as fractions of the lower box. */
  pos: [number, number];
  index: number;
}

export interface SpotDiffPage {
  sceneA: SceneObject[];
  sceneB: SceneObject[];
  diffs: Difference[];
  theme: SpotDiffScene;
}

const COLUMNS = 5;
const ROWS = 4;
type GridCell = readonly [column: number, row: number];

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));
const clampX = (x: number) => clamp(x, 0.06, 0.94);
const clampY = (y: number) => clamp(y, 0.08, 0.92);

/** A new object in a grid cell: jitter x, jitter y, the picture, the size (four draws in this order). */
function objectIn(cell: GridCell, id: number, pool: readonly string[], random: RandomStream): SceneObject {
  const x = clampX((cell[0] + 0.5) / COLUMNS + (random() - 0.5) * (1 / COLUMNS) * 0.3);
  const y = clampY((cell[1] + 0.5) / ROWS + (random() - 0.5) * (1 / ROWS) * 0.3);
  const emoji = pick(random, pool);
  const size = 40 + random() * 8;
  return { id, emoji, x, y, size };
}

export function placeSceneObjects(random: RandomStream, scene: SpotDiffScene, objects: number): { scene: SceneObject[]; free: GridCell[] } {
  const cells: GridCell[] = [];
  for (let row = 0; row < ROWS; row++) for (let column = 0; column < COLUMNS; column++) cells.push([column, row]);
  const shuffled = shuffleList(cells, random);
  const taken = Math.min(objects, cells.length);
  const placed = shuffled.slice(0, taken).map((cell, id) => objectIn(cell, id, scene.pool, random));
  return { scene: placed, free: shuffled.slice(taken) };
}

export function generateDifferences(
  sceneA: readonly SceneObject[],
  free: readonly GridCell[],
  scene: SpotDiffScene,
  level: { diffs: number; weights: readonly number[] },
  random: RandomStream,
  alike: PicturesAlike = looksAlike,
): { sceneB: SceneObject[]; diffs: Difference[] } {
  const sceneB = sceneA.map((object) => ({ ...object }));
  const total = level.weights.reduce((sum, w) => sum + w, 0);
  const kinds = Array.from({ length: level.diffs }, (): DiffKind => {
    let v = random() * total;
    for (let k = 0; k < DIFF_KINDS.length; k++) {
      v -= level.weights[k];
      if (v <= 0 && level.weights[k] > 0) return DIFF_KINDS[k];
    }
    return DIFF_KINDS[DIFF_KINDS.length - 1];
  });
  const targets = shuffleList(
    sceneA.map((object) => object.id),
    random,
  );
  let nextTarget = 0;
  let nextFree = 0;
  let nextId = sceneA.length;
  const diffs: Difference[] = [];
  const record = (type: DiffKind, object: SceneObject) => diffs.push({ type, pos: [object.x, object.y], index: diffs.length + 1 });
  for (const drawn of kinds) {
    let kind = drawn;
    if (kind === 'ADD') {
      if (nextFree < free.length) {
        const added = objectIn(free[nextFree++], nextId++, scene.pool, random);
        sceneB.push(added);
        record('ADD', added);
        continue;
      }
      kind = 'CHANGE';
    }
    if (nextTarget >= targets.length) continue;
    const id = targets[nextTarget++];
    const at = sceneB.findIndex((object) => object.id === id);
    const object = sceneB[at];
    if (kind === 'REMOVE') {
      sceneB.splice(at, 1);
      record(kind, object);
    } else if (kind === 'SIZE') {
      const factor = random() < 0.5 ? 0.6 : 1.55;
      object.size = clamp(object.size * factor, 26, 66);
      record(kind, object);
    } else if (kind === 'MOVE') {
      const sx = random() < 0.5 ? -1 : 1;
      const sy = random() < 0.5 ? -1 : 1;
      const dx = 0.04 + random() * 0.04;
      const dy = 0.06 + random() * 0.05;
      object.x = clampX(object.x + sx * dx);
      object.y = clampY(object.y + sy * dy);
      record(kind, object);
    } else {
      // A swap to a picture that looks like the old one would be a difference nobody can see.
      const differs = (slug: string) => !alike(object.emoji, slug);
      const looks = (scene.alternates[object.emoji] ?? []).filter(differs);
      const candidates = looks.length > 0 ? looks : scene.pool.filter(differs);
      if (candidates.length === 0) {
        // Nothing looks different enough: the object goes instead, a difference anyone sees.
        sceneB.splice(at, 1);
        record('REMOVE', object);
      } else {
        object.emoji = pick(random, candidates);
        record('CHANGE', object);
      }
    }
  }
  return { sceneB, diffs };
}

/** The scene of page `page`. */
export function spotDiffSceneOf(params: SpotDiffParams, page: number): SpotDiffScene {
  return pickBySeed(effectiveSeed(params.seed) * 37 + page * 101, spotDiffScenes);
}

/**
 * Page `page` of the sheet. `alike` tells which two pictures a child would take for one another;
 * the drawing passes one that also compares the pictures' pixels.
 */
export function makeSpotDiffPage(params: SpotDiffParams, page: number, alike: PicturesAlike = looksAlike): SpotDiffPage {
  const seed = effectiveSeed(params.seed);
  const random = seededRandom(seed * 7919 + page * 131);
  const theme = spotDiffSceneOf(params, page);
  const level = spotDiffLevels[params.difficulty];
  const { scene: sceneA, free } = placeSceneObjects(random, theme, level.objects);
  const { sceneB, diffs } = generateDifferences(sceneA, free, theme, level, random, alike);
  return { sceneA, sceneB, diffs, theme };
}

const CIRCLED = '①②③④⑤⑥⑦⑧⑨⑩⑪⑫';

export function circledNumber(n: number): string {
  return n >= 1 && n <= 12 ? [...CIRCLED][n - 1] : String(n);
}
