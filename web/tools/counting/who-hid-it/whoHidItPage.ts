import { pagedPoolWindow } from '../../../kit/pagedPool';
import { effectiveSeed, pickBySeed, seededRandom, shuffleList } from '../../../kit/random';
import { hiderAnimals, hiderThemes, type HiderTheme } from './whoHidItTables';
import type { WhoHidItParams } from './whoHidItParams';
import { looksAlike } from '../../../catalogue/lookAlikes';

export const PUZZLES_PER_PAGE = 4;

export interface HiderPuzzle {
  target: string;
  /** Three animals, left to right. */
  holders: string[];
  hiderIdx: number;
  /** What each holder hides; items[hiderIdx] is the target. */
  items: string[];
}

export interface WhoHidItPage {
  theme: HiderTheme;
  puzzles: HiderPuzzle[];
  slugs: string[];
}

export function whoHidItPageCount(params: WhoHidItParams): number {
  return Math.max(1, params.count);
}

function namedTheme(key: string): HiderTheme | undefined {
  return hiderThemes.find((theme) => theme.key === key);
}

/** The panel's limit: 10 pages for "random", else the pages one theme's things fill. */
export function whoHidItPageLimit(params: WhoHidItParams): number {
  const theme = namedTheme(params.topic);
  return theme ? Math.max(1, Math.ceil(theme.targetPool.length / PUZZLES_PER_PAGE)) : 10;
}

/**
 * Page e: four puzzles, each naming one thing that one of three animals hides; the other two hide
 * other things of the same theme. An animal never holds its own kind (a penguin hiding a penguin):
 * the holders are the first animals of their shuffle that are none of the puzzle's things.
 */
export function whoHidItPage(params: WhoHidItParams, e: number): WhoHidItPage {
  const s = effectiveSeed(params.seed);
  const t = s * 7919 + e * 131;
  const random = seededRandom(t);
  const fixed = namedTheme(params.topic);
  const theme = fixed ?? pickBySeed(t * 37 + e * 101, hiderThemes);
  const pool = theme.targetPool;
  const targets = fixed ? pagedPoolWindow(pool, PUZZLES_PER_PAGE, e, s * 7919) : shuffleList(pool, random).slice(0, PUZZLES_PER_PAGE);
  const puzzles = targets.map((target): HiderPuzzle => {
    const animals = shuffleList(hiderAnimals, random);
    const hiderIdx = Math.floor(random() * 3);
    // Nothing a child would take for the named thing (it would have two hiders), nor two things
    // that look alike.
    const others = shuffleList(
      pool.filter((slug) => !looksAlike(slug, target)),
      random,
    )
      .filter((slug, i, list) => !list.slice(0, i).some((earlier) => looksAlike(earlier, slug)))
      .slice(0, 2);
    const things = new Set([target, ...others]);
    const holders = animals.filter((animal) => !things.has(animal)).slice(0, 3);
    const items = [0, 1, 2].map((place) => (place === hiderIdx ? target : others[place < hiderIdx ? place : place - 1]));
    return { target, holders, hiderIdx, items };
  });
  const slugs = puzzles.flatMap((puzzle) => [puzzle.target, ...puzzle.items, ...puzzle.holders]);
  return { theme, puzzles, slugs };
}
