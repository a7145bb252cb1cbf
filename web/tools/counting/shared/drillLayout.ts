import { LineCapStyle, rgb, type PDFImage, type PDFPage } from 'pdf-lib';
import { rgbOf, themeAccentColor, type PageTheme } from '../../../kit/theme';
import { groupPicturePlaces, groupPictureSide, type Box } from './drillGeometry';

// How a drill page's groups of pictures are drawn; where they lie is drillGeometry's (the page
// models need it without the PDF engine).
export * from './drillGeometry';

/**
 * A box outlined in the theme's accent, holding n copies of one picture in a row. A missing
 * picture leaves the box empty: the count is still asked, only the drawing is lost.
 */
export function drawPictureGroup(
  page: PDFPage,
  theme: PageTheme,
  box: Box,
  picture: PDFImage | null,
  n: number,
  look: { f: number; zmax: number; borderWidth: number },
): void {
  page.drawRectangle({ ...outline(box), borderColor: rgbOf(themeAccentColor(theme, 0.22)), borderWidth: look.borderWidth });
  if (!picture) return;
  const z = groupPictureSide(box, n, look.f, look.zmax);
  for (const place of groupPicturePlaces(box, n, z)) page.drawImage(picture, { ...place, width: z, height: z });
}

function outline(box: Box) {
  return { x: box.x, y: box.y, width: box.w, height: box.h };
}

/** A small connector dot for the "connect the two" drills. */
export function drawConnectorDot(page: PDFPage, theme: PageTheme, x: number, y: number): void {
  page.drawCircle({ x, y, size: 3, color: rgbOf(themeAccentColor(theme, 0.35)) });
}

const CONNECTION_GREY = rgb(0.38, 0.4, 0.45);

/** The answer version's reference line between two connector dots. */
export function drawConnection(page: PDFPage, from: { x: number; y: number }, to: { x: number; y: number }): void {
  page.drawLine({ start: from, end: to, thickness: 0.9, color: CONNECTION_GREY, lineCap: LineCapStyle.Round });
}
