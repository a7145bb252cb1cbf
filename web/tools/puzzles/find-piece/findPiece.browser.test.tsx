import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { canvasRaster } from '../../../kit/canvasRaster';
import { configureKit, resetKitEnvironment } from '../../../kit/environment';
import { isIncompleteSheet } from '../../../kit/incompleteSheets';
import { resetPictureCacheForTests } from '../../../kit/pictures';
import { blankRaster } from '../../../kit/raster';
import { click, mountForEachTest } from '../../../testing/render';
import { cutPuzzleHoles } from './cutPieces';
import { findPieceGenerator } from '.';

const view = mountForEachTest();
const button = (text: string) => [...view.host.querySelectorAll('button')].find((b) => b.textContent?.startsWith(text)) as HTMLButtonElement;
const infos: string[] = [];
let picture: Uint8Array;

beforeAll(async () => {
  // A striped disc: every point of it differs from its neighbours a few pixels away.
  const disc = blankRaster(160, 160);
  for (let y = 0; y < 160; y++) for (let x = 0; x < 160; x++) if (Math.hypot(x - 80, y - 80) < 74) disc.data.set([x, y, 200, 255], (y * 160 + x) * 4);
  picture = await canvasRaster.encodePng(disc);
  resetPictureCacheForTests();
  configureKit({
    raster: canvasRaster,
    fontUrl: '/no-font-here.ttf',
    fetch: async (address) => (address.includes('no-font-here') ? new Response('missing', { status: 404 }) : new Response(picture.slice(), { headers: { 'Content-Type': 'image/png' } })),
  });
  vi.spyOn(console, 'info').mockImplementation((...args: unknown[]) => infos.push(args.map(String).join(' ')));
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterAll(() => {
  resetKitEnvironment();
  resetPictureCacheForTests();
});

describe('find the pieces in the page', () => {
  it('cuts with the canvas: each piece carries the pixels under its hole, the punched picture is white there', async () => {
    const cut = await cutPuzzleHoles(picture, 5, 0.13, 1234);
    expect(cut.holes).toHaveLength(5);
    const main = await canvasRaster.decodePng(cut.main);
    for (const [i, hole] of cut.holes.entries()) {
      const piece = await canvasRaster.decodePng(cut.pieces[i]);
      const centre = Math.floor(piece.width / 2);
      const at = (centre * piece.width + centre) * 4;
      // The striped picture holds (x, y) in red and green: the piece's centre shows the hole's place.
      expect(Math.abs(piece.data[at] - hole.x)).toBeLessThanOrEqual(1.5);
      expect(Math.abs(piece.data[at + 1] - hole.y)).toBeLessThanOrEqual(1.5);
      const m = (Math.floor(hole.y) * main.width + Math.floor(hole.x)) * 4;
      expect([...main.data.subarray(m, m + 4)]).toEqual([255, 255, 255, 255]);
    }
  });

  it('makes the default sheet and its answer version with every hole found', async () => {
    infos.length = 0;
    for (const withSolution of [false, true]) {
      const bytes = await findPieceGenerator.generatePdf({ ...findPieceGenerator.defaultParams, withSolution }, {});
      expect(new TextDecoder().decode(bytes.slice(0, 5))).toBe('%PDF-');
      expect(isIncompleteSheet(bytes)).toBe(false);
    }
    const picked = infos.filter((line) => line.startsWith('[find-piece] holes_picked='));
    expect(picked.length).toBeGreaterThan(0);
    for (const line of picked) expect(line).toMatch(/holes_picked=5\/5 /);
  });

  it('panel: a topic lowers the count to its pictures and names its limit; each level shows its pieces', async () => {
    const onChange = vi.fn();
    const { ParamsPanel, defaultParams } = findPieceGenerator;
    await view.render(<ParamsPanel params={{ ...defaultParams, count: 15 }} onChange={onChange} />);
    expect(view.host.textContent).toContain('/ 最多 528 页');
    expect(button('专家').textContent).toBe('专家9 块');
    await click(button('鸟类'));
    const next = onChange.mock.calls[0][0];
    expect(next).toMatchObject({ topic: 'birds', count: 10 });
    await view.render(<ParamsPanel params={next} onChange={onChange} />);
    expect(view.host.textContent).toContain('「鸟类」主题共 10 个素材，最多生成 10 页不重复。需要更多请切到「随机混合」。');
    expect((view.host.querySelector('input[type="range"]') as HTMLInputElement).max).toBe('10');
  });
});
