import { describe, expect, it, vi } from 'vitest';
import { lazySheet } from './lazySheet';

const sheet = (mark: number) => ({ generate: vi.fn(async () => new Uint8Array([mark])) });

describe('a sheet whose drawing code loads with its first sheet', () => {
  it('loads the module once, however many sheets are asked for at once', async () => {
    const module = sheet(7);
    const load = vi.fn(async () => module);
    const generatePdf = lazySheet(load, (m) => m.generate);
    const made = await Promise.all([generatePdf({ seed: 1 }, {}), generatePdf({ seed: 2 }, { withAnswer: true })]);
    expect(made.map((bytes) => [...bytes])).toEqual([[7], [7]]);
    expect(load).toHaveBeenCalledTimes(1);
    expect(module.generate).toHaveBeenNthCalledWith(2, { seed: 2 }, { withAnswer: true });
  });

  it('reports a load that fails and tries again with the next sheet', async () => {
    const load = vi.fn<() => Promise<ReturnType<typeof sheet>>>()
      .mockRejectedValueOnce(new Error('Importing a module script failed.'))
      .mockResolvedValueOnce(sheet(3));
    const generatePdf = lazySheet(load, (m) => m.generate);
    await expect(generatePdf({}, {})).rejects.toThrow('Importing a module script failed.');
    expect([...(await generatePdf({}, {}))]).toEqual([3]);
    expect(load).toHaveBeenCalledTimes(2);
  });
});
