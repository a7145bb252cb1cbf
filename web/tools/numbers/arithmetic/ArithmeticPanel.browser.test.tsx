import { act, useState } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { GeneratorParams } from '../../../kit/generator';
import { arithmeticGenerator } from '.';

let host: HTMLDivElement;
let root: Root;
let changes: GeneratorParams[];

/** The panel as the drawer holds it: parameters in state, every change recorded. */
function Harness({ initial }: { initial: GeneratorParams }) {
  const [params, setParams] = useState(initial);
  const Panel = arithmeticGenerator.ParamsPanel;
  return (
    <Panel
      params={params}
      onChange={(next) => {
        changes.push(next);
        setParams(next);
      }}
    />
  );
}

async function mount(initial: GeneratorParams = { ...arithmeticGenerator.defaultParams, seed: 777 }) {
  await act(async () => root.render(<Harness initial={initial} />));
}

const last = () => changes[changes.length - 1];
const button = (text: string) => [...host.querySelectorAll('button')].find((b) => b.textContent?.includes(text))!;
/** An option button by its main label (presets mention the same words in their hints). */
const option = (label: string) =>
  [...host.querySelectorAll('button')].find((b) => b.firstElementChild?.textContent === label)!;
const checkbox = (label: string) =>
  [...host.querySelectorAll('label')].find((l) => l.textContent?.includes(label))!.querySelector('input')!;

async function typeInto(input: HTMLInputElement, value: string) {
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
  await act(async () => {
    setValue.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

beforeEach(() => {
  (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
  changes = [];
  host = document.createElement('div');
  document.body.append(host);
  root = createRoot(host);
});
afterEach(async () => {
  await act(async () => root.unmount());
  host.remove();
});

describe('arithmetic panel', () => {
  it('applies a preset over the current parameters and keeps the rest', async () => {
    await mount({ ...arithmeticGenerator.defaultParams, seed: 777, pages: 9, childName: 'Amy' });
    await act(async () => button('乘法口诀 1-9').click());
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
    await act(async () => checkbox('乘法').click());
    expect(last().ops).toEqual(['+', '-', '*']);
    await act(async () => checkbox('加法').click());
    await act(async () => checkbox('减法').click());
    expect(last().ops).toEqual(['*']);
    const count = changes.length;
    await act(async () => checkbox('乘法').click());
    expect(changes).toHaveLength(count);
    expect(checkbox('乘法').checked).toBe(true);
  });

  it('cuts the child name at 12 characters and shows it in the title hint', async () => {
    await mount();
    expect(host.textContent).toContain('填了会显示在标题：「小明 的口算练习 · ');
    const name = host.querySelector('input[type="text"]') as HTMLInputElement;
    await typeInto(name, 'Alexandra-Maximiliane');
    expect(last().childName).toBe('Alexandra-Ma');
    expect(host.textContent).toContain('「Alexandra-Ma 的口算练习');
  });

  it('sets difficulty, blank mode and decoration with complete parameter objects', async () => {
    await mount();
    await act(async () => option('困难').click());
    await act(async () => option('混合').click());
    await act(async () => (host.querySelector('[role="switch"]') as HTMLButtonElement).click());
    expect(last()).toEqual({ ...arithmeticGenerator.defaultParams, seed: 777, difficulty: 'hard', blankMode: 'mixed', decorate: false });
    expect(host.textContent).toContain('共 5 页 × 20 题 / 页 = 100 题');
    expect(host.textContent).toContain('童趣装饰');
  });
});
