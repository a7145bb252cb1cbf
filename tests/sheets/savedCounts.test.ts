import { beforeEach, describe, expect, it, vi } from 'vitest';
import { renderSheet, startFreshPage } from '../../scripts/sheetTool';
import { SWEEP_LIMIT_MS } from '../../web/testing/settle';
import { waitPatientlyForPictures } from './patience';
import { documentPageCount } from './sweep';

// Saved parameters a parent's panel wrote, printed from history or a topic where no panel runs:
// the document holds the pages they ask for, whatever a panel would show.

beforeEach(() => {
  waitPatientlyForPictures();
  startFreshPage();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

const poem = '春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。'.repeat(13).slice(0, 300);

describe('the pages saved parameters ask for', () => {
  it.each([
    ['number-bonds', 'six pages past the pool', { count: 6, seed: 3 }, 6],
    ['number-bonds', 'six numeric pages', { count: 6, mode: 'numeric' }, 6],
    ['visual-tracing', 'twelve pages of a mix', { count: 12, seed: 5 }, 12],
    ['tracing', 'a 300-character text at five a page', { preset: 'custom', customChars: poem, rows: 5 }, 60],
    ['tracing', 'ten characters a page', { preset: 'hanzi', rows: 10 }, 1],
    ['maze', 'a shape this build does not know', { shape: 'blob', layout: 'single', topology: 'square', count: 2 }, 2],
  ] as const)('%s, %s: %#', async (code, _what, params, pages) => {
    const { bytes, pageCount } = await renderSheet({ code, params: { ...params }, contentBase: false });
    expect(pageCount).toBe(pages);
    expect(await documentPageCount(bytes)).toBe(pages);
  }, SWEEP_LIMIT_MS);
});
