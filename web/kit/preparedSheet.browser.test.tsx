// A sheet made while the parent points at a template is the one the preview then shows: made
// once, handed over once, and released when nobody takes it.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mountForEachTest } from '../testing/render';
import type { GeneratorParams } from './generator';
import { PdfPreview } from './PdfPreview';
import { PREPARED_SHEET_KEEP_MS, dropPreparedSheet, prepareSheet, takePreparedSheet } from './preparedSheet';

const events: string[] = [];

function fakeDocument(name: string) {
  return {
    numPages: 1,
    async getPage() {
      return {
        getViewport: ({ scale }: { scale: number }) => ({ width: 595 * scale, height: 842 * scale }),
        render: () => ({ promise: Promise.resolve(), cancel() {} }),
      };
    },
    async destroy() {
      events.push(`release ${name}`);
    },
  };
}

vi.mock('./pdfRenderer', () => ({
  openPdfDocument: async (bytes: Uint8Array) => {
    const name = new TextDecoder().decode(bytes);
    events.push(`open ${name}`);
    return fakeDocument(name);
  },
}));

const view = mountForEachTest();

// Each sheet's bytes are its name and seed, so the renderer can tell them apart.
const generate = vi.fn(async (params: GeneratorParams) => {
  events.push(`make ${params.seed}`);
  return new TextEncoder().encode(`sheet ${params.seed}`);
});

beforeEach(() => {
  events.length = 0;
  generate.mockClear();
});
afterEach(() => {
  dropPreparedSheet();
  vi.useRealTimers();
});

async function until(condition: () => boolean): Promise<void> {
  while (!condition()) await new Promise((resolve) => setTimeout(resolve, 5));
}

describe('a sheet made ahead', () => {
  it('is the sheet the preview shows for the same parameters, made once', async () => {
    prepareSheet(generate, { seed: 7 });
    prepareSheet(generate, { seed: 7 });
    await view.render(<PdfPreview generatePdf={generate} params={{ seed: 7 }} page={1} debounceMs={0} />);
    await until(() => view.host.querySelector<HTMLElement>('[data-testid="pdf-preview"]')?.dataset.draws === '1');
    expect(events).toEqual(['make 7', 'open sheet 7']);
    // Handed over once: the preview owns its document now.
    expect(takePreparedSheet(generate, { seed: 7 })).toBeNull();
  });

  it('is not taken for other parameters, and the newer one replaces it', async () => {
    prepareSheet(generate, { seed: 1 });
    expect(takePreparedSheet(generate, { seed: 2 })).toBeNull();
    prepareSheet(generate, { seed: 2 });
    await until(() => events.includes('release sheet 1'));
    const taken = await takePreparedSheet(generate, { seed: 2 });
    expect(new TextDecoder().decode(taken!.bytes)).toBe('sheet 2');
  });

  it('is released when nobody asks for it in time', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    prepareSheet(generate, { seed: 3 });
    await vi.waitFor(() => expect(events).toContain('open sheet 3'));
    vi.advanceTimersByTime(PREPARED_SHEET_KEEP_MS);
    await vi.waitFor(() => expect(events).toContain('release sheet 3'));
    expect(takePreparedSheet(generate, { seed: 3 })).toBeNull();
  });

  it('leaves the preview to make the sheet itself when making it ahead failed', async () => {
    generate.mockRejectedValueOnce(new Error('no pictures'));
    prepareSheet(generate, { seed: 4 });
    await view.render(<PdfPreview generatePdf={generate} params={{ seed: 4 }} page={1} debounceMs={0} />);
    await until(() => view.host.querySelector<HTMLElement>('[data-testid="pdf-preview"]')?.dataset.draws === '1');
    expect(generate).toHaveBeenCalledTimes(2);
    expect(events).toEqual(['make 4', 'open sheet 4']);
  });
});
