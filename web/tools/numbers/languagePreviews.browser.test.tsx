import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import fontUrl from '../../../build-cache/public/fonts/cjk.ttf?url';
import { configureKit, resetKitEnvironment } from '../../kit/environment';
import { mountForEachTest } from '../../testing/render';
import { findGenerator } from '..';
import { SETTLE_LIMIT_MS } from '../../testing/settle';

const view = mountForEachTest();

beforeEach(() => {
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  // The real font from the build cache; no content host: pictures are simply missing.
  configureKit({
    fontUrl,
    fetch: (address, init) => (address === fontUrl ? fetch(address, init) : Promise.resolve(new Response('', { status: 404 }))),
  });
});
afterEach(() => {
  resetKitEnvironment();
  vi.restoreAllMocks();
});

/** Waits for a drawn preview: a canvas with ink, no "refreshing" badge and no error overlay. */
async function previewDrawn(host: HTMLElement): Promise<void> {
  await vi.waitFor(
    () => {
      const canvas = host.querySelector('canvas');
      expect(host.textContent).not.toContain('预览出错');
      expect(host.textContent).not.toContain('刷新中…');
      expect(canvas && canvas.width > 0).toBe(true);
      const data = canvas!.getContext('2d')!.getImageData(0, 0, canvas!.width, canvas!.height).data;
      let ink = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] < 450) ink++;
      expect(ink).toBeGreaterThan(100);
    },
    { timeout: SETTLE_LIMIT_MS, interval: 50 },
  );
}

describe('live previews of the language sheets', () => {
  it.each(['tracing', 'pinyin', 'picture-words', 'number-grid', 'poem-75', 'number-bonds', 'measure-words'])(
    '%s draws its first page in the browser',
    async (code) => {
      const generator = findGenerator(code)!;
      const Preview = generator.Preview;
      view.host.style.width = '240px';
      await view.render(<Preview params={{ ...generator.defaultParams, seed: 5 }} page={1} />);
      await previewDrawn(view.host);
      expect(view.host.querySelector('canvas')!.width).toBeGreaterThan(100);
    },
    90_000,
  );
});
