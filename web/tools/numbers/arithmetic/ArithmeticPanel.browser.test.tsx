import { beforeEach, describe, expect, it } from 'vitest';
import type { GeneratorParams } from '../../../kit/generator';
import { mountPanel } from '../../../testing/panelHarness';
import { click, mountForEachTest, typeInto } from '../../../testing/render';
import { arithmeticGenerator } from '.';

const view = mountForEachTest();
let changes: GeneratorParams[];

async function mount(initial: GeneratorParams = { ...arithmeticGenerator.defaultParams, seed: 777 }) {
  await mountPanel(view, arithmeticGenerator, initial, changes);
}

const last = () => changes[changes.length - 1];
const button = (text: string) => [...view.host.querySelectorAll('button')].find((b) => b.textContent?.includes(text))!;
/** An option button by its main label (presets mention the same words in their hints). */
const option = (label: string) =>
  [...view.host.querySelectorAll('button')].find((b) => b.firstElementChild?.textContent === label)!;
const checkbox = (label: string) =>
  [...view.host.querySelectorAll('label')].find((l) => l.textContent?.includes(label))!.querySelector('input')!;

beforeEach(() => {
  changes = [];
});

describe('arithmetic panel', () => {
  it('applies a preset over the current parameters and keeps the rest', async () => {
    await mount({ ...arithmeticGenerator.defaultParams, seed: 777, pages: 9, childName: 'Amy' });
    await click(button('乘法口诀 1-9'));
    expect(last()).toEqual({
      ...arithmeticGenerator.defaultParams,
      seed: 777,
      pages: 9,
      childName: 'Amy',
      difficulty: 'hard',
      ops: ['*'],
      perPage: 25,
      blankMode: 'classic',
    });
  });

  it('appends ticked operations in order and never unticks the last one', async () => {
    await mount();
    await click(checkbox('乘法'));
    expect(last().ops).toEqual(['+', '-', '*']);
    await click(checkbox('加法'));
    await click(checkbox('减法'));
    expect(last().ops).toEqual(['*']);
    const count = changes.length;
    await click(checkbox('乘法'));
    expect(changes).toHaveLength(count);
    expect(checkbox('乘法').checked).toBe(true);
  });

  it('cuts the child name at 12 characters and shows it in the title hint', async () => {
    await mount();
    expect(view.host.textContent).toContain('填了会显示在标题：「小明 的口算练习 · ');
    const name = view.host.querySelector('input[type="text"]') as HTMLInputElement;
    await typeInto(name, 'Alexandra-Maximiliane');
    expect(last().childName).toBe('Alexandra-Ma');
    expect(view.host.textContent).toContain('「Alexandra-Ma 的口算练习');
  });

  it('sets difficulty, blank mode and decoration with complete parameter objects', async () => {
    await mount();
    await click(option('困难'));
    await click(option('混合'));
    await click(view.host.querySelector('[role="switch"]')!);
    expect(last()).toEqual({ ...arithmeticGenerator.defaultParams, seed: 777, difficulty: 'hard', blankMode: 'mixed', decorate: false });
    expect(view.host.textContent).toContain('共 5 页 × 20 题 / 页 = 100 题');
    expect(view.host.textContent).toContain('童趣装饰');
  });
});
