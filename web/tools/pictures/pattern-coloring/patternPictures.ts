import { kitEnvironment } from '../../../kit/environment';
import { onPictureCacheReset } from '../../../kit/pictures';
import { fetchSvgText } from '../shared/outlines';
import { tintOutline } from './tint';

// The outline and the coloured version of a picture, both drawn from its SVG outline at 256 × 256.
// Results are remembered for the life of the page; every document only embeds them.

const SIZE = 256;
const outlines = new Map<string, Promise<Uint8Array | null>>();
const tinted = new Map<string, Promise<Uint8Array | null>>();
onPictureCacheReset(() => {
  outlines.clear();
  tinted.clear();
});

/** The SVG drawn at 256 × 256 as PNG bytes, or null. */
export async function rasterizeSvg(svg: string): Promise<Uint8Array | null> {
  try {
    const image = await kitEnvironment.raster.renderSvg(svg, SIZE, SIZE);
    return await kitEnvironment.raster.encodePng(image);
  } catch (error) {
    console.warn('[pattern-coloring] svg_render_failed', error);
    return null;
  }
}

export function outlinePicture(url: string): Promise<Uint8Array | null> {
  let known = outlines.get(url);
  if (!known) {
    known = fetchSvgText(url, 'pattern-coloring').then((svg) => (svg === null ? null : rasterizeSvg(svg)));
    outlines.set(url, known);
  }
  return known;
}

const percent = (share: number) => `${(share * 100).toFixed(1)}%`;

/** The outline with its inside filled in the colour (#RRGGBB), as PNG bytes, or null. */
export function tintOutlineSvg(url: string, color: string): Promise<Uint8Array | null> {
  const key = `${url}|${color}`;
  let known = tinted.get(key);
  if (!known) {
    known = (async () => {
      const svg = await fetchSvgText(url, 'pattern-coloring');
      if (svg === null) return null;
      try {
        const image = await kitEnvironment.raster.renderSvg(svg, SIZE, SIZE);
        const result = tintOutline(image, color);
        if (result.filledStyle) {
          console.info(`[pattern-coloring] filled_style_fallback url=${url} black=${percent(result.opaqueShare)} interior=${percent(result.insideShare)}`);
        }
        return await kitEnvironment.raster.encodePng(result.image);
      } catch (error) {
        console.warn(`[pattern-coloring] tinted_svg_failed url=${url}`, error);
        return null;
      }
    })();
    tinted.set(key, known);
  }
  return known;
}
