import { describe, expect, it } from 'vitest';
import { outputFileName, pageImageFileName, safeFileName } from './fileNames';

describe('safeFileName', () => {
  it.each([
    ['春节专题.pdf', '春节专题.pdf'],
    ['../../.bashrc', '___.._.bashrc'],
    ['a/b\\c.pdf', 'a_b_c.pdf'],
    ['.hidden', '_hidden'],
    ['...', '___'],
    ['tab\there\nand\u0000nul\u007f', 'tab_here_and_nul_'],
    ['中秋_嫦娥 · 月饼.pdf', '中秋_嫦娥 · 月饼.pdf'],
    ['a.b..c', 'a.b..c'],
    ['', 'paxolune'],
    ['   ', 'paxolune'],
  ])('%j becomes %j', (name, expected) => {
    expect(safeFileName(name)).toBe(expected);
  });
});

describe('pageImageFileName', () => {
  it('names a single page without a suffix', () => {
    expect(pageImageFileName('arithmetic-1', 1, 1)).toBe('arithmetic-1.png');
  });

  it.each([
    [9, ['-1', '-9']],
    [10, ['-01', '-10']],
    [12, ['-01', '-12']],
    [100, ['-001', '-100']],
  ])('pads page numbers to the digits of %i pages', (total, [first, last]) => {
    expect(pageImageFileName('b', 1, total)).toBe(`b${first}.png`);
    expect(pageImageFileName('b', total, total)).toBe(`b${last}.png`);
  });
});

describe('outputFileName', () => {
  it.each([
    ['export', false, 'arithmetic-1700000000000.pdf'],
    ['export', true, 'arithmetic-answer-1700000000000.pdf'],
    ['export-image', false, 'arithmetic-1700000000000'],
    ['export-image', true, 'arithmetic-answer-1700000000000'],
    ['print', false, 'paxolune-arithmetic-1700000000000.pdf'],
    ['print', true, 'paxolune-arithmetic-answer-1700000000000.pdf'],
  ] as const)('%s (answer %s) is %s', (kind, answer, expected) => {
    expect(outputFileName(kind, 'arithmetic', answer, 1_700_000_000_000)).toBe(expected);
  });
});
