import { beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultFontPath, renderSheet, startFreshPage } from '../../scripts/sheetTool';
import type { WorksheetGenerator } from '../../web/kit/generator';
import { countingSheets } from '../../web/tools/counting/sheets';
import { pdfFonts, pdfInfo, pdfText, savePdf } from './poppler';
import { documentPageCount, HOSTILE_PARAMS, nonFiniteNumbers, pageContentStreams, savedParams } from './sweep';

const generators: WorksheetGenerator[] = countingSheets.map(([generator]) => generator);

// Whole documents of up to 250 pages on a machine that may be busy with other work: a generous bound.
const SWEEP = 300_000;

beforeEach(() => {
  startFreshPage();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

async function expectSoundDocument(generator: WorksheetGenerator, bytes: Uint8Array, params: Record<string, unknown>) {
  const expected = generator.getPageCount(params as never);
  expect(await documentPageCount(bytes)).toBe(expected);
  for (const stream of await pageContentStreams(bytes)) expect(nonFiniteNumbers(stream)).toEqual([]);
}

describe.each(generators.map((generator) => [generator.code, generator] as const))('%s sheets', (code, generator) => {
  it('draws as many pages as it reports, with finite numbers, plain and answer, with and without the font', async () => {
    for (const seed of [1, 2, 977, 65535]) {
      for (const answer of [false, true]) {
        const fontPath = seed % 2 === 0 ? null : undefined;
        const raw = { seed, count: 2 };
        const result = await renderSheet({ code, params: raw, answer, fontPath, contentBase: false });
        await expectSoundDocument(generator, result.bytes, savedParams(generator, raw));
      }
    }
  }, SWEEP);

  it('survives hostile saved parameters, read by the drawer or handed over raw', async () => {
    for (const raw of HOSTILE_PARAMS) {
      const result = await renderSheet({ code, params: raw, contentBase: false });
      await expectSoundDocument(generator, result.bytes, savedParams(generator, raw));
      const direct = await generator.generatePdf(raw as never, {});
      await expectSoundDocument(generator, direct, raw);
    }
  }, SWEEP);

  it('prints only what the Latin fonts can draw without the CJK font', async () => {
    const result = await renderSheet({ code, params: { seed: 5, count: 1 }, fontPath: null, contentBase: false, name: '小明' });
    const path = savePdf(result.bytes);
    expect(pdfFonts(path).every((font) => font.name.startsWith('Helvetica'))).toBe(true);
    const text = pdfText(path);
    expect(text).not.toMatch(/[\u3000-\u9fff\uff00-\uffef]/);
    expect(text).toContain('Kid');
  }, SWEEP);

  it('carries the CJK font as an embedded subset and the standard page label', async () => {
    expect(defaultFontPath()).not.toBeNull();
    const result = await renderSheet({ code, params: { seed: 5, count: 2 }, contentBase: false });
    const path = savePdf(result.bytes);
    expect(pdfInfo(path)['Page size']).toMatch(/^595 x 842 pts/);
    expect(pdfText(path, 2)).toMatch(/第\s*2\s*\/\s*2\s*页/);
    expect(pdfFonts(path).find((font) => font.name.includes('LXGW'))).toMatchObject({ embedded: true, subset: true });
  }, SWEEP);
});
