import { kitEnvironment } from '../../../kit/environment';
import { derivedPictureCache } from '../../../kit/pictures';
import { fetchSvgText } from '../shared/outlines';
import { colouredShape, hollowShape, isFilledShape, tintOutline } from './tint';

// The outline and the coloured version of a picture, both drawn from its SVG outline at 256 × 256.
// Results are remembered while they are among those used last; every document only embeds them.

const SIZE = 256;
const outlines = derivedPictureCache<Promise<Uint8Array | null>>();
const tinted = derivedPictureCache<Promise<Uint8Array | null>>();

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

/**
 * The outline drawing to colour in, as PNG bytes, or null. A drawing that is one filled shape (a
 * black bolt, a black swirl) would leave nothing to colour: its inside is made white.
 */
export function outlinePicture(url: string): Promise<Uint8Array | null> {
  let known = outlines.get(url);
  if (!known) {
    known = (async () => {
      const svg = await fetchSvgText(url, 'pattern-coloring');
      if (svg === null) return null;
      try {
        const image = await kitEnvironment.raster.renderSvg(svg, SIZE, SIZE);
        return await kitEnvironment.raster.encodePng(isFilledShape(image) ? hollowShape(image) : image);
      } catch (error) {
        console.warn('[pattern-coloring] svg_render_failed', error);
        return null;
      }
    })();
    outlines.set(url, known);
  }
  return known;
}

/**
 * For a picture without a line drawing: its shape taken from the colour picture, either hollow
 * (to colour in) or filled with the colour (#RRGGBB), as PNG bytes, or null.
 */
export function shapeFromPicture(colourPng: Uint8Array, color: string | null): Promise<Uint8Array | null> {
  let ofPicture = shapes.get(colourPng);
  if (!ofPicture) shapes.set(colourPng, (ofPicture = new Map()));
  const key = color ?? 'hollow';
  let known = ofPicture.get(key);
  if (!known) {
    known = (async () => {
      try {
        const { raster } = kitEnvironment;
        const picture = await raster.resample(await raster.decodePng(colourPng), SIZE, SIZE);
        return await raster.encodePng(color === null ? hollowShape(picture) : colouredShape(picture, color));
      } catch (error) {
        console.warn('[pattern-coloring] shape_from_picture_failed', error);
        return null;
      }
    })();
    ofPicture.set(key, known);
  }
  return known;
}

// Shapes made from colour pictures, per picture (the page's cached bytes) and colour, for the
// life of the page like the outlines.
const shapes = new WeakMap<Uint8Array, Map<string, Promise<Uint8Array | null>>>();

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
        // A filled shape is coloured inside a dark edge, as its blank cell is drawn hollow.
        if (isFilledShape(image)) return await kitEnvironment.raster.encodePng(colouredShape(image, color));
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
