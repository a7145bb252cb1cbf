// The preview lets go of a document only after the drawing of its page has stopped touching the
// canvas: a new sheet or a closed box while a page is still drawing cancels that drawing, waits
// for it to end, and only then releases the old document.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { mountForEachTest } from '../testing/render';
import type { GeneratorParams } from './generator';
import { PdfPreview } from './PdfPreview';

const events: string[] = [];
/** Whether page drawings end by themselves or wait to be cancelled. */
let holdDrawings = false;

function fakeDocument(name: string, numPages: number) {
  return {
    numPages,
    async getPage(pageNumber: number) {
      return {
        getViewport: ({ scale }: { scale: number }) => ({ width: 595 * scale, height: 842 * scale }),
        render() {
          const label = `${name}${pageNumber}`;
          events.push(`draw ${label}`);
          let cancel = () => {};
          const promise = new Promise<void>((resolve, reject) => {
            if (!holdDrawings) queueMicrotask(resolve);
            // As the renderer does, a cancelled drawing ends a moment later, not at once.
            cancel = () => {
              events.push(`cancel ${label}`);
              setTimeout(() => {
                events.push(`ended ${label}`);
                reject(new Error('cancelled'));
              }, 5);
            };
          });
          return { promise, cancel: () => cancel() };
        },
      };
    },
    async destroy() {
      events.push(`release ${name}`);
    },
  };
}

vi.mock('./pdfRenderer', () => ({
  openPdfDocument: async (bytes: Uint8Array) => fakeDocument(String.fromCharCode(bytes[0]), 3),
}));

const view = mountForEachTest();

beforeEach(() => {
  events.length = 0;
  holdDrawings = false;
});

async function until(condition: () => boolean): Promise<void> {
  while (!condition()) await new Promise((resolve) => setTimeout(resolve, 5));
}

// Each sheet's bytes are its name, so the fake renderer can tell the documents apart.
const generate = async (params: GeneratorParams) => new TextEncoder().encode(String(params.sheet));

async function show(sheet: string, page: number) {
  await view.render(<PdfPreview generatePdf={generate} params={{ sheet }} page={page} debounceMs={0} />);
}

describe('releasing a document while its page is drawing', () => {
  it('stops the drawing of the old sheet before releasing it for a new one', async () => {
    await show('A', 1);
    await until(() => view.host.querySelector<HTMLElement>('[data-testid="pdf-preview"]')?.dataset.draws === '1');
    holdDrawings = true;
    await show('A', 2);
    await until(() => events.includes('draw A2'));
    holdDrawings = false;
    await show('B', 2);
    await until(() => events.includes('draw B2'));
    const at = (event: string) => events.indexOf(event);
    expect(at('cancel A2')).toBeGreaterThan(-1);
    expect(at('ended A2')).toBeGreaterThan(at('cancel A2'));
    expect(at('release A')).toBeGreaterThan(at('ended A2'));
    expect(at('draw B2')).toBeGreaterThan(at('release A'));
  });

  it('stops a drawing before releasing the document when the box goes away', async () => {
    holdDrawings = true;
    await show('C', 1);
    await until(() => events.includes('draw C1'));
    await view.render(<div />);
    await until(() => events.includes('release C'));
    expect(events).toEqual(['draw C1', 'cancel C1', 'ended C1', 'release C']);
  });
});
