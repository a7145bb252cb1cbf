import { pagedPoolWindow } from '../../../kit/pagedPool';
import { pickBySeed, seededRandom, shuffleList } from '../../../kit/random';
import { findTopic, smallestPool, type PictureTopic } from '../shared/topics';
import { cutoutTopics } from './cutoutTopics';

export const cutoutDashStyles = {
  regular: { label: '常规虚线', dash: [4, 3] },
  dense: { label: '细密虚线', dash: [2.5, 2] },
} as const;
export type DashStyle = keyof typeof cutoutDashStyles;

export const SCISSORS_SLUG = 'scissors';

/** Where scissors may sit around a sticker, as fractions of its cell (x from the left, y from the bottom). */
const SCISSOR_ANCHORS: ReadonlyArray<readonly [number, number]> = [
  [-0.06, -0.06], [1.06, -0.06], [-0.06, 1.06], [1.06, 1.06], [0.5, -0.08], [0.5, 1.08], [-0.08, 0.5], [1.08, 0.5],
];

export interface CutoutSettings {
  topic: string;
  perPage: number;
  count: number;
  seed: number;
}

export interface CutoutPage {
  topic: PictureTopic;
  slugs: string[];
  /** Per sticker, one or two anchors for scissors. */
  scissors: Array<ReadonlyArray<readonly [number, number]>>;
}

export function cutoutPageCap(settings: Pick<CutoutSettings, 'topic' | 'perPage'>): number {
  const topic = findTopic(cutoutTopics, settings.topic);
  return Math.ceil((topic ? topic.pool.length : smallestPool(cutoutTopics)) / settings.perPage);
}

export function cutoutPageCount(settings: CutoutSettings): number {
  return Math.max(1, Math.min(settings.count, cutoutPageCap(settings)));
}

/** Page i; `settings.seed` is the effective seed (never 0). */
export function buildCutoutPage(settings: CutoutSettings, pageIndex: number): CutoutPage {
  const b = settings.seed * 7919;
  const topic = findTopic(cutoutTopics, settings.topic) ?? pickBySeed(b * 37 + pageIndex * 101, cutoutTopics);
  const slugs = pagedPoolWindow(topic.pool, settings.perPage, pageIndex, b);
  const scissors = slugs.map((_, j) => {
    const random = seededRandom(b * 191 + pageIndex * 53 + j * 17);
    const anchors = shuffleList(SCISSOR_ANCHORS, random);
    return anchors.slice(0, 1 + Math.floor(random() * 2));
  });
  return { topic, slugs, scissors };
}

const CUTOUT_AREA = { x: 50, y: 120, width: 495, height: 547 };
const SCISSORS_SIDE = 16;

/**
 * The centre of a scissors picture at an anchor of its cell. Anchors lie just outside the cell;
 * near the page's edge they would put the scissors on the border or the line under the
 * sub-header, so the centre stays inside the sticker area, the whole picture with it.
 */
export function scissorsCentre(cell: { x: number; y: number; w: number; h: number }, [fx, fy]: readonly [number, number]): [number, number] {
  const half = SCISSORS_SIDE / 2;
  const { x, y, width, height } = CUTOUT_AREA;
  const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));
  return [clamp(cell.x + cell.w * fx, x - 2 + half, x + width + 2 - half), clamp(cell.y + cell.h * fy, y - 6 + half, y + height - half)];
}

/** Cells of one page, row by row from the top, left before right. */
export function cutoutGrid(perPage: number): Array<{ x: number; y: number; w: number; h: number }> {
  const columns = perPage === 2 ? 1 : 2;
  const rows = Math.ceil(perPage / columns);
  const area = CUTOUT_AREA;
  const w = area.width / columns;
  const h = area.height / rows;
  return Array.from({ length: perPage }, (_, k) => ({ x: area.x + (k % columns) * w, y: area.y + area.height - (Math.floor(k / columns) + 1) * h, w, h }));
}
