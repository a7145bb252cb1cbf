// The preview lets go of a document only after every drawing from it has stopped: a new sheet or a
// closed box while a page is still drawing cancels that drawing, waits for it to end, and only then
// releases the old document. The pages beside the one shown are drawn ahead, so a turn to one of
// them draws nothing new.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { mountForEachTest } from '../testing/render';
import type { GeneratorParams } from './generator';
import { PdfPreview } from './PdfPreview';

const events: string[] = [];
/** The drawings (sheet and page, "A2") that wait to be cancelled instead of ending by themselves. */
const held = new Set<string>();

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
            if (!held.has(label)) queueMicrotask(resolve);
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
  // A sheet named "E5" is sheet E of 5 pages; without a number it has 3.
  openPdfDocument: async (bytes: Uint8Array) => fakeDocument(String.fromCharCode(bytes[0]), Number(String.fromCharCode(bytes[1] ?? 0)) || 3),
}));

const view = mountForEachTest();

beforeEach(() => {
  events.length = 0;
  held.clear();
});

async function until(condition: () => boolean): Promise<void> {
  while (!condition()) await new Promise((resolve) => setTimeout(resolve, 5));
}

// Each sheet's bytes are its name, so the fake renderer can tell the documents apart.
const generate = async (params: GeneratorParams) => new TextEncoder().encode(String(params.sheet));

async function show(sheet: string, page: number) {
  await view.render(<PdfPreview generatePdf={generate} params={{ sheet }} page={page} debounceMs={0} />);
}

const draws = () => view.host.querySelector<HTMLElement>('[data-testid="pdf-preview"]')?.dataset.draws;

describe('releasing a document while its page is drawing', () => {
  it('stops the drawing of the old sheet before releasing it for a new one', async () => {
    // Page 3 is drawn ahead when page 2 is shown, and that drawing never ends by itself.
    held.add('A3');
    await show('A', 1);
    await until(() => draws() === '1');
    await show('A', 2);
    await until(() => events.includes('draw A3'));
    await show('B', 2);
    await until(() => events.includes('draw B2'));
    const at = (event: string) => events.indexOf(event);
    expect(at('cancel A3')).toBeGreaterThan(-1);
    expect(at('ended A3')).toBeGreaterThan(at('cancel A3'));
    expect(at('release A')).toBeGreaterThan(at('ended A3'));
    expect(at('draw B2')).toBeGreaterThan(at('release A'));
  });

  it('stops a drawing before releasing the document when the box goes away', async () => {
    held.add('C1');
    await show('C', 1);
    await until(() => events.includes('draw C1'));
    await view.render(<div />);
    await until(() => events.includes('release C'));
    expect(events).toEqual(['draw C1', 'cancel C1', 'ended C1', 'release C']);
  });
});

describe('drawing the pages beside the one shown', () => {
  it('draws the next and the previous page ahead, so turning to them draws nothing new', async () => {
    await show('D5', 2);
    await until(() => events.includes('draw D1'));
    expect(events).toEqual(['draw D2', 'draw D3', 'draw D1']);
    await show('D5', 3);
    await until(() => draws() === '2' && events.includes('draw D4'));
    await show('D5', 2);
    await until(() => draws() === '3');
    const drawsOf = (label: string) => events.filter((event) => event === `draw ${label}`).length;
    expect([drawsOf('D2'), drawsOf('D3'), drawsOf('D4')]).toEqual([1, 1, 1]);
  });

  it('stops drawing ahead pages that are no longer beside the one shown', async () => {
    held.add('E2');
    await show('E5', 1);
    await until(() => events.includes('draw E2'));
    await show('E5', 4);
    await until(() => draws() === '2' && events.includes('ended E2'));
    // Page 2 is let go of as soon as page 4 is asked for, before page 4 starts drawing.
    expect(events.slice(0, 4)).toEqual(['draw E1', 'draw E2', 'cancel E2', 'draw E4']);
  });
});
