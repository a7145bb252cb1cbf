import { describe, expect, it } from 'vitest';
import { pagerItems } from './pager';

function labels(page: number, count: number): string {
  return pagerItems(page, count)
    .map((item) => (item.kind === 'page' ? String(item.page) : '…'))
    .join(' ');
}

describe('pagerItems', () => {
  it.each([
    [1, 1, '1'],
    [2, 3, '1 2 3'],
    [1, 5, '1 2 3 4 5'],
    [1, 20, '1 2 3 4 5 … 20'],
    [10, 20, '1 … 8 9 10 11 12 … 20'],
    [20, 20, '1 … 16 17 18 19 20'],
    [4, 7, '1 2 3 4 5 6 7'],
    [4, 8, '1 2 3 4 5 6 … 8'],
    [5, 8, '1 … 3 4 5 6 7 8'],
    [3, 8, '1 2 3 4 5 … 8'],
  ])('page %i of %i shows %s', (page, count, expected) => {
    expect(labels(page, count)).toBe(expected);
  });
});
