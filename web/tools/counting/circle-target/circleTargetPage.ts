import { countTopicKeys, countTopicPoolForLimit, countTopics, pickCountTopic, type TopicTheme } from '../../../catalogue/countPools';
import { parseNameLines, zhNameOf } from '../../../catalogue/pictureNames';
import { pagedPoolWindow } from '../../../kit/pagedPool';
import { effectiveSeed, seededRandom, shuffleList, type RandomStream } from '../../../kit/random';
import { clamp, type Box } from '../shared/drillGeometry';
import { withoutPageRepeats } from '../shared/pageItems';
import { CIRCLE_TARGET_NAMES_TEXT } from './circleTargetNames';
import { groupSizes, type CircleTargetParams } from './circleTargetParams';

export const circleTargetNames: ReadonlyMap<string, string> = parseNameLines(CIRCLE_TARGET_NAMES_TEXT, 'circle-target names');

/**
 * The name a group's header lists for a target: the sheet's own word where it has one, else the
 * picture's general Chinese name, so a header never shows a file name to a child.
 */
export function targetName(slug: string): string {
  return circleTargetNames.get(slug) ?? zhNameOf(slug);
}

export interface ScatteredItem {
  slug: string;
  isTarget: boolean;
  cx: number;
  cy: number;
  r: number;
}

export interface TargetGroup {
  theme: TopicTheme;
  targetSlugs: string[];
  items: ScatteredItem[];
  box: Box;
  bandHeight: number;
}

export interface CircleTargetPage {
  theme: TopicTheme;
  groups: TargetGroup[];
  slugs: string[];
}

const AREA_LEFT = 50;
const AREA_WIDTH = 495;
const AREA_TOP = 712;
const AREA_HEIGHT = 612;

/** The boxes of a page's groups, row by row from the top, left to right. */
export function groupBoxes(groupsPerPage: number): Box[] {
  const columns = groupsPerPage === 2 ? 1 : 2;
  const rows = groupsPerPage / columns;
  const gap = groupsPerPage === 2 ? 16 : groupsPerPage === 4 ? 14 : 12;
  const w = (AREA_WIDTH - gap * (columns - 1)) / columns;
  const h = (AREA_HEIGHT - gap * (rows - 1)) / rows;
  return Array.from({ length: groupsPerPage }, (_, i) => {
    const u = i % columns;
    const c = Math.floor(i / columns);
    return { x: AREA_LEFT + u * (w + gap), y: AREA_TOP - h - c * (h + gap), w, h };
  });
}

/** Pages the sheet draws: no more than its topic's pool (the smallest for "random") fills with targets. */
export function circleTargetPageLimit(params: CircleTargetParams): number {
  return Math.max(1, Math.ceil(countTopicPoolForLimit(params.topic).length / groupSizes(params.groupsPerPage).target));
}

export function circleTargetPageCount(params: CircleTargetParams): number {
  return Math.max(1, Math.min(params.count, circleTargetPageLimit(params)));
}

const distractorPools = new Map<string, readonly string[]>();

/** Every picture of the other 28 topics, in key and pool order, each once. */
export function distractorPool(topicKey: string): readonly string[] {
  let pool = distractorPools.get(topicKey);
  if (!pool) {
    const slugs = new Set<string>();
    for (const key of countTopicKeys) if (key !== topicKey) for (const slug of countTopics[key].pool) slugs.add(slug);
    pool = [...slugs];
    distractorPools.set(topicKey, pool);
  }
  return pool;
}

/** Two pictures' centres are at least this many radii apart: their squares never touch. */
const SPACING = 2.05;

/**
 * Random spots without overlap: centres at least 2.05 r apart, 600 tries per item shared by the
 * whole group. When the tries run out, the group is laid on a grid instead, each picture jittered
 * inside its own cell, so no picture is ever drawn over another one a child must circle.
 */
export function scatterNonOverlapping(
  items: readonly { slug: string; isTarget: boolean }[],
  random: RandomStream,
  box: Box,
  areaTop: number,
): ScatteredItem[] {
  const n = items.length;
  const r = clamp(Math.floor(Math.min(box.w - 16, areaTop - (box.y + 8)) / (Math.sqrt(Math.max(n, 1)) * 2.6)), 14, 38);
  const xLo = box.x + 8 + r;
  const xHi = box.x + box.w - 8 - r;
  const yLo = box.y + 8 + r;
  const yHi = areaTop - r;
  const spot = () => ({ cx: xLo + random() * (xHi - xLo), cy: yLo + random() * (yHi - yLo) });
  const budget = 600 * n;
  let tries = 0;
  const placed: ScatteredItem[] = [];
  for (const item of items) {
    let where: { cx: number; cy: number } | null = null;
    while (where === null && tries < budget) {
      tries++;
      const candidate = spot();
      if (placed.every((other) => Math.hypot(other.cx - candidate.cx, other.cy - candidate.cy) >= SPACING * r)) where = candidate;
    }
    if (where === null) {
      console.warn(`[circle-target] scatter fallback slug=${item.slug} tries=${tries}`);
      return scatterOnGrid(items, random, box, areaTop, r);
    }
    placed.push({ ...item, ...where, r });
  }
  return placed;
}

/**
 * The group on a grid of cells at least 2.05 r wide and high, in cells drawn at random, each
 * picture moved at random within what its cell spares. A grid too small for the group at this
 * radius shrinks the radius until the group fits.
 */
function scatterOnGrid(
  items: readonly { slug: string; isTarget: boolean }[],
  random: RandomStream,
  box: Box,
  areaTop: number,
  startRadius: number,
): ScatteredItem[] {
  const width = box.w - 16;
  const height = areaTop - (box.y + 8);
  let r = startRadius;
  const grid = (radius: number) => ({ cols: Math.floor(width / (SPACING * radius)), rows: Math.floor(height / (SPACING * radius)) });
  while (r > 4 && grid(r).cols * grid(r).rows < items.length) r--;
  const { cols, rows } = grid(r);
  const cellW = width / Math.max(cols, 1);
  const cellH = height / Math.max(rows, 1);
  const cells = shuffleList(
    Array.from({ length: cols * rows }, (_, i) => i),
    random,
  );
  return items.map((item, k) => {
    const cell = cells[k] ?? k;
    const col = cell % cols;
    const row = Math.floor(cell / cols);
    const spareX = cellW - SPACING * r;
    const spareY = cellH - SPACING * r;
    return {
      ...item,
      cx: box.x + 8 + col * cellW + cellW / 2 + (random() - 0.5) * spareX,
      cy: box.y + 8 + row * cellH + cellH / 2 + (random() - 0.5) * spareY,
      r,
    };
  });
}

/** Group o of page e: its topic, targets from the topic's pool window, distractors from the other topics. */
function buildGroup(params: CircleTargetParams, e: number, o: number, box: Box, onPage: Set<string>): TargetGroup {
  const { target, distract } = groupSizes(params.groupsPerPage);
  const t = effectiveSeed(params.seed) * 7919;
  const c = (t + e * 131) * 37 + o * 101;
  const random = seededRandom(c);
  const topic = pickCountTopic(c, params.topic);
  const topicKey = countTopicKeys.find((key) => countTopics[key] === topic)!;
  const window = pagedPoolWindow(topic.pool, target, e * params.groupsPerPage + o, t);
  const targetSlugs = withoutPageRepeats(window, onPage, topic.pool);
  targetSlugs.forEach((slug) => onPage.add(slug));
  const candidates = shuffleList(distractorPool(topicKey).filter((slug) => !targetSlugs.includes(slug)), random);
  const distractors = withoutPageRepeats(candidates.slice(0, distract), onPage, candidates);
  distractors.forEach((slug) => onPage.add(slug));
  const items = shuffleList(
    [...targetSlugs.map((slug) => ({ slug, isTarget: true })), ...distractors.map((slug) => ({ slug, isTarget: false }))],
    random,
  );
  const bandHeight = params.groupsPerPage === 2 ? 32 : 28;
  return { theme: topic, targetSlugs, items: scatterNonOverlapping(items, random, box, box.y + box.h - bandHeight - 4), box, bandHeight };
}

/** Page e: its groups in reading order; the first group's topic decorates the page. */
export function circleTargetPage(params: CircleTargetParams, e: number): CircleTargetPage {
  const onPage = new Set<string>();
  const groups = groupBoxes(params.groupsPerPage).map((box, o) => buildGroup(params, e, o, box, onPage));
  return { theme: groups[0].theme, groups, slugs: groups.flatMap((group) => group.items.map((item) => item.slug)) };
}
