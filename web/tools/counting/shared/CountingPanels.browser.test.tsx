import { beforeEach, describe, expect, it } from 'vitest';
import type { GeneratorParams, WorksheetGenerator } from '../../../kit/generator';
import { mountPanel } from '../../../testing/panelHarness';
import { click, mountForEachTest } from '../../../testing/render';
import { circleTargetGenerator } from '../circle-target';
import { compareQuantityGenerator } from '../compare-quantity';
import { crossOutGenerator } from '../cross-out';
import { eyeCountGenerator } from '../eye-count';
import { matchByQuantityGenerator } from '../match-by-quantity';
import { oddOneOutGenerator } from '../odd-one-out';
import { spotExtraGenerator } from '../spot-extra';

const view = mountForEachTest();
let changes: GeneratorParams[];

async function mount(generator: WorksheetGenerator, over: GeneratorParams = {}) {
  await mountPanel(view, generator, { ...generator.defaultParams, seed: 77, ...over }, changes);
}

const last = () => changes[changes.length - 1];
const button = (label: string) =>
  [...view.host.querySelectorAll('button')].find((b) => b.firstElementChild?.textContent === label) as HTMLButtonElement;

beforeEach(() => {
  changes = [];
});

describe('counting panels', () => {
  it('show a saved page count above the limit as the limit, and leave the count as it is', async () => {
    // Random topic at 5 rows: the 13 hand gestures fill 2 pages of 10 pictures.
    for (const generator of [compareQuantityGenerator, matchByQuantityGenerator, spotExtraGenerator, crossOutGenerator]) {
      changes = [];
      await mount(generator, { count: 9 });
      expect(changes, generator.code).toHaveLength(0);
      expect(view.host.textContent, generator.code).toMatch(/\/ 最多 \d+ 页/);
    }
    await mount(compareQuantityGenerator, { count: 9 });
    expect(view.host.textContent).toContain('共 2 页 × 5 题 / 页 = 10 题');
    expect(view.host.textContent).toContain('/ 最多 2 页');
  });

  it('lower the count to the limit in the odd-one-out panel, whose own rule it is', async () => {
    await mount(oddOneOutGenerator, { count: 99 });
    const limit = last().count as number;
    expect(limit).toBeLessThan(99);
    expect(oddOneOutGenerator.getPageCount(last())).toBe(limit);
  });

  it('leave the count alone where the sheet itself stops at the limit', async () => {
    await mount(eyeCountGenerator, { topic: 'family', rows: 10, count: 4 });
    expect(changes).toHaveLength(0);
    expect(view.host.textContent).toContain('共 3 页 × 10 题 / 页 = 30 题');
    expect(eyeCountGenerator.getPageCount({ ...eyeCountGenerator.defaultParams, topic: 'family', rows: 10, count: 4 })).toBe(3);
  });

  it('offer no more rows than counts in the quantity match', async () => {
    await mount(matchByQuantityGenerator, { maxCount: 5, rows: 5 });
    expect(button('6 行').disabled).toBe(true);
    expect(button('1~5').disabled).toBe(false);
    await click(button('1~9'));
    await click(button('6 行'));
    expect(last()).toMatchObject({ rows: 6, maxCount: 9 });
    expect(button('1~5').disabled).toBe(true);
  });

  it('name the kinds of the odd-one-out topics by their titles', async () => {
    await mount(oddOneOutGenerator);
    expect(view.host.textContent).toContain('主题（同类）');
    expect(button('手势')).toBeDefined();
    expect(button('手势动作')).toBeUndefined();
    await click(button('手势'));
    expect(last().topic).toBe('hand-gestures');
  });

  it('count grids and targets in their own units', async () => {
    await mount(crossOutGenerator, { topic: 'food', count: 3 });
    expect(view.host.textContent).toContain('共 3 页（每页 1 个网格）');
    await click(button('7×8 (56 格)'));
    expect(last()).toMatchObject({ grid: '7x8', count: 3 });
  });

  it('explain the random topic of the named-items groups and size each button', async () => {
    await mount(circleTargetGenerator);
    expect(view.host.textContent).toContain('每组随机选不同主题');
    expect(view.host.textContent).toContain('4 目标 / 8 图');
    expect(view.host.textContent).toContain('共 4 页 × 16 目标 / 页 = 64 目标');
    await click(button('水果'));
    expect(view.host.textContent).toContain('所有组都用同一主题，名单不同但物种范围相同');
  });
});
