import { beforeEach, describe, expect, it } from 'vitest';
import type { GeneratorParams, WorksheetGenerator } from '../../kit/generator';
import { mountPanel } from '../../testing/panelHarness';
import { click, mountForEachTest } from '../../testing/render';
import { measureWordsGenerator } from './measure-words';
import { numberBondsGenerator } from './number-bonds';
import { pictureWordsGenerator } from './picture-words';
import { pinyinGenerator } from './pinyin';
import { poem75Generator } from './poem-75';
import { tracingGenerator } from './tracing';

const view = mountForEachTest();
let changes: GeneratorParams[];

async function mount(generator: WorksheetGenerator, over: GeneratorParams = {}) {
  await mountPanel(view, generator, { ...generator.defaultParams, ...over }, changes, JSON.stringify(over));
}

const last = () => changes[changes.length - 1];
const text = () => view.host.textContent ?? '';
const button = (label: string) => {
  const found = [...view.host.querySelectorAll('button')].find((b) => (b.firstElementChild?.textContent ?? b.textContent)?.trim() === label);
  if (!found) throw new Error(`no button "${label}"`);
  return found;
};

beforeEach(() => {
  changes = [];
});

describe('language panels', () => {
  it('pinyin names and counts the syllable set the sheet type uses, and none for pictures', async () => {
    await mount(pinyinGenerator, { type: 'trace', set: 'initials' });
    expect(text()).toContain('题集 （23 个）');
    expect(button('声母').getAttribute('aria-pressed')).toBe('true');
    await click(button('四声标注'));
    expect(text()).toContain('题集 （70 个）');
    expect(text()).toContain('常见音节');
    expect(() => button('声母')).toThrow();
    await click(button('看图写拼音'));
    expect(text()).not.toContain('题集');
    expect(text()).toContain('（共 344 个词组）');
  });

  it('tracing says where a pasted text is cut, and a phrase replaces the text', async () => {
    await mount(tracingGenerator, { preset: 'custom', customChars: '好'.repeat(300) });
    expect(text()).toContain('共 300 个字符');
    expect(text()).not.toContain('最多印');
    await mount(tracingGenerator, { preset: 'custom', customChars: '好'.repeat(530), rows: 5 });
    expect(text()).toContain('共 500 个字符');
    expect(text()).toContain('最多印 500 个字（100 页），后面的 30 个不会印出');
    await click(button('妈妈我爱你'));
    expect(last().customChars).toBe('妈妈我爱你');
    expect(text()).toContain('共 5 个字符');
    expect(text()).not.toContain('最多印');
  });

  it('tracing names the emoji of a custom text that it leaves out', async () => {
    await mount(tracingGenerator, { preset: 'custom', customChars: '我爱🐼熊猫👍🏽🇨🇳' });
    expect(text()).toContain('共 4 个字符');
    expect(text()).toContain('表情符号没法描写，不会印出：🐼 👍🏽 🇨🇳');
  });

  it('picture words and measure words lower the card count to what a filter holds', async () => {
    await mount(pictureWordsGenerator, { count: 20 });
    await click(button('动物'));
    await click(button('简单'));
    expect(last()).toMatchObject({ category: 'animals', level: 'easy', count: 9 });
    expect(text()).toContain('/ 最多 3');
    await mountPanel(view, measureWordsGenerator, { ...measureWordsGenerator.defaultParams }, changes);
    await click(button('对'));
    expect(last()).toMatchObject({ group: '对', count: 3 });
    expect(text()).toContain('量词族「对」共 3 词');
  });

  it('number bonds switch mode and range together and show the capped page count', async () => {
    await mount(numberBondsGenerator, { count: 10 });
    expect(text()).toContain('4 页/ 最多 4 页');
    await click(button('11–20'));
    expect(last()).toMatchObject({ range: 20, mode: 'numeric' });
    await click(button('图片版（数图分组）'));
    expect(last()).toMatchObject({ range: 10, mode: 'pictorial' });
    await click(button('6 题'));
    expect(text()).toContain('3 页/ 最多 3 页');
  });

  it('poems filter by dynasty and grade', async () => {
    await mount(poem75Generator);
    await click(button('宋 19'));
    await click(button('1年'));
    expect(text()).toContain('共 1 首');
    await click(button('小池'));
    expect(last().slug).toBe('xiao-chi');
    expect(text()).toContain('泉眼无声惜细流，');
  });
});
