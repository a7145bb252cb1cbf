import { kitEnvironment, startDeadline } from '../../../kit/environment';
import { derivedPictureCache } from '../../../kit/pictures';

// SVG outline texts from the content host, fetched with the page's own fetch and remembered by
// address while they are among those used last (a failure too, so an outline is asked for once).

const svgTexts = derivedPictureCache<Promise<string | null>>();

export function fetchSvgText(url: string, tag: string): Promise<string | null> {
  let known = svgTexts.get(url);
  if (!known) {
    known = (async () => {
      const controller = new AbortController();
      const cancelDeadline = startDeadline(kitEnvironment.pictureTimeoutMs, () => controller.abort(new Error('outline request timed out')));
      try {
        const response = await kitEnvironment.fetch(url, { signal: controller.signal });
        if (!response.ok) {
          console.warn(`[${tag}] svg_fetch_failed status=${response.status} url=${url}`);
          return null;
        }
        return await response.text();
      } catch (error) {
        console.warn(`[${tag}] svg_fetch_error url=${url}`, error);
        return null;
      } finally {
        cancelDeadline();
      }
    })();
    svgTexts.set(url, known);
  }
  return known;
}
