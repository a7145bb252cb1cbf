import { describe, expect, it } from 'vitest';
import { countTopicKeys, countTopics } from '../../../catalogue/countPools';
import { bezierPoints, CIRCLE, circlePlace, circularConnection, LINEAR, linearColumn, linearConnection, linearNumberY, makeTracingPage, NUMBER_RADIUS } from './tracing';
import { readVisualTracingParams, visualTracingPageCount, visualTracingPageLimit, visualTracingShownPages } from './visualTracingParams';

describe('visual tracing pages', () => {
  it('seed 1, random topic, 5 pairs, page 1: space with the stated pictures and match', () => {
    const page = makeTracingPage(readVisualTracingParams({ seed: 1 }), 0);
    expect(page.topic).toBe(countTopics.space);
    expect(page.topSlugs).toEqual(['moon', 'asteroid', 'woman-astronaut', 'jupiter', 'astronaut']);
    expect(page.botSlugs).toEqual(['milky-way', 'spaceship', 'earth-planet', 'sun-with-face', 'alien-monster']);
    expect(page.match).toEqual([0, 4, 1, 2, 3]);
  });

  it('never shows a picture twice on a page, on every topic and page it counts', () => {
    for (const topic of ['random', ...countTopicKeys]) {
      for (const itemCount of [4, 5, 6] as const) {
        const params = readVisualTracingParams({ topic, itemCount, count: 100, seed: 31 });
        // The topic's own pages, and three more where its pictures come round again.
        for (let p = 0; p < visualTracingPageLimit(params) + 3; p++) {
          const { topSlugs, botSlugs, match } = makeTracingPage(params, p);
          const shown = [...topSlugs, ...botSlugs];
          expect(new Set(shown).size, `${topic} ${itemCount} page ${p}`).toBe(2 * itemCount);
          expect([...match].sort()).toEqual(Array.from({ length: itemCount }, (_, i) => i));
        }
      }
    }
  });

  it('gives the sheet its count of pages; the panel shows them capped at what the topic fills', () => {
    const gestures = readVisualTracingParams({ topic: 'hand-gestures', itemCount: 6, count: 20 });
    expect(visualTracingPageCount(gestures)).toBe(20);
    expect(visualTracingShownPages(gestures)).toBe(Math.ceil(countTopics['hand-gestures'].pool.length / 12));
    const mixed = readVisualTracingParams({ count: 50 });
    expect([visualTracingPageCount(mixed), visualTracingShownPages(mixed)]).toEqual([50, 10]);
    const few = readVisualTracingParams({ count: 3 });
    expect([visualTracingPageCount(few), visualTracingShownPages(few)]).toEqual([3, 3]);
  });

  it('rarely keeps the straight-down match, and keeps every curve inside its band or circle', () => {
    let identities = 0;
    for (let seed = 1; seed <= 300; seed++) {
      const params = readVisualTracingParams({ seed, itemCount: 4 });
      const page = makeTracingPage(params, 0);
      if (page.match.every((m, i) => m === i)) identities++;
      page.match.forEach((m, i) => {
        const [, second] = linearConnection(4, i, m, page.curveSeeds[i]);
        const { pitch } = linearColumn(4, i);
        expect(second[0][0]).toBeGreaterThanOrEqual(56 + 0.3 * pitch - 1e-9);
        expect(second[0][0]).toBeLessThanOrEqual(539 - 0.3 * pitch + 1e-9);
        const { control } = circularConnection(4, i, m, page.curveSeeds[i]);
        expect(Math.hypot(control[0] - CIRCLE.cx, control[1] - CIRCLE.cy)).toBeLessThanOrEqual(0.85 * CIRCLE.R + 1e-9);
      });
    }
    // One shuffle in 24 is the identity for 4 pairs; thirteen in a row almost never happen.
    expect(identities).toBe(0);
  });

  it('runs no line through a picture or a number, in either layout, on any page', () => {
    type Box = { x: number; y: number; half: number; what: string };
    const hits: string[] = [];
    for (let seed = 1; seed <= 150; seed++) {
      for (const itemCount of [4, 5, 6] as const) {
        const n = itemCount;
        const page = makeTracingPage(readVisualTracingParams({ seed, itemCount }), seed % 4);
        // Linear: pictures as squares, numbers as their circles' squares.
        const linearBoxes: Box[] = [];
        for (let i = 0; i < n; i++) {
          const { x, side } = linearColumn(n, i);
          linearBoxes.push({ x, y: LINEAR.startY, half: side / 2, what: `top ${i}` });
          linearBoxes.push({ x, y: LINEAR.endY, half: side / 2, what: `end ${i}` });
          linearBoxes.push({ x, y: linearNumberY(side), half: NUMBER_RADIUS, what: `number ${i}` });
        }
        // Circular: the pictures; the numbers and boxes stand farther out still.
        const circleBoxes: Box[] = [];
        for (let k = 0; k < 2 * n; k++) {
          const [x, y] = circlePlace(n, k);
          circleBoxes.push({ x, y, half: CIRCLE.side / 2, what: `place ${k}` });
        }
        page.match.forEach((m, i) => {
          const layouts: Array<[string, Box[], ReturnType<typeof linearConnection>]> = [
            ['linear', linearBoxes, linearConnection(n, i, m, page.curveSeeds[i])],
            ['circular', circleBoxes, circularConnection(n, i, m, page.curveSeeds[i]).curves],
          ];
          for (const [layout, boxes, curves] of layouts) {
            for (const point of curves.flatMap(bezierPoints)) {
              for (const box of boxes) {
                if (Math.abs(point[0] - box.x) < box.half && Math.abs(point[1] - box.y) < box.half) hits.push(`${layout} seed ${seed} n ${n}: line ${i} in ${box.what}`);
              }
            }
          }
        });
      }
    }
    expect([...new Set(hits)].slice(0, 10)).toEqual([]);
  });
});
