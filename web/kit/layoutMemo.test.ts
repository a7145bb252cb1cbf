import { describe, expect, it } from 'vitest';
import { rememberLayouts } from './layoutMemo';

function countingFont() {
  const shaped: string[] = [];
  const font = {
    layout(text: string, ...rest: unknown[]) {
      shaped.push(rest.length > 0 && rest[0] !== undefined ? `${text}+features` : text);
      return { glyphs: [...text].map((ch) => ({ id: ch.codePointAt(0)! })) };
    },
  };
  return { font: rememberLayouts(font, 3), shaped };
}

describe('remembering shaped texts', () => {
  it('shapes a text once and hands back the same run, unless features are asked for', () => {
    const { font, shaped } = countingFont();
    const first = font.layout('第 1 页');
    expect(font.layout('第 1 页')).toBe(first);
    expect(font.layout('第 1 页', undefined)).toBe(first);
    expect(font.layout('第 1 页', ['liga'])).not.toBe(first);
    expect(shaped).toEqual(['第 1 页', '第 1 页+features']);
  });

  it('keeps only the most recently used texts', () => {
    const { font, shaped } = countingFont();
    for (const text of ['a', 'b', 'c', 'a', 'd']) font.layout(text);
    // "b" was the least recently used when "d" came: it is shaped again, "a" is not.
    font.layout('a');
    font.layout('b');
    expect(shaped).toEqual(['a', 'b', 'c', 'd', 'b']);
  });
});
