import { LineCapStyle, rgb, type PDFPage } from 'pdf-lib';
import { saveSheet, type SheetFonts } from '../../../kit/fonts';
import { drawPageFrame, PAGE_WIDTH, standardPageLabel, STANDARD_FRAME } from '../../../kit/frame';
import type { GenerateOptions } from '../../../kit/generator';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { looksAlike } from '../../../catalogue/lookAlikes';
import { pictureSignature, signaturesAlike } from '../../../kit/pictureLikeness';
import { pictureForDrawing, type PictureEmbedder } from '../../../kit/pictures';
import { stampAllPages } from '../../../kit/personalization';
import { drawCenteredLine, drawTextLine, textWidth } from '../../../kit/sheetText';
import { ANSWER_RED, rgbOf, themeAccentColor } from '../../../kit/theme';
import { framePictures, openSheetDocument, themeSlugs } from '../common/sheetDocument';
import { circledNumber, makeSpotDiffPage, spotDiffSceneOf, type PicturesAlike, type SceneObject } from './scenePair';
import { readSpotDiffParams, spotDiffLevels } from './spotDiffParams';
import { spotDiffScenes, type SpotDiffScene } from './spotDiffScenes';

export const SCENE_BOX = { x: 50, w: 495, h: 225, upperBottom: 455, lowerBottom: 205 } as const;
const BOX_EDGE = rgb(0.65, 0.65, 0.7);
const GREY = rgb(0.43, 0.43, 0.43);

export function spotDiffSlugs(): string[] {
  return [
    ...themeSlugs(spotDiffScenes),
    ...spotDiffScenes.flatMap((scene) => [...scene.pool, ...Object.values(scene.alternates).flat()]),
  ];
}

/**
 * The look-alike table, and beside it the pictures themselves: a swap between two pictures whose
 * pixels are nearly the same is refused too. The scene's pictures are waited for first, so the
 * page does not depend on which of them happened to have arrived; one that cannot be had is
 * judged by the table alone.
 */
async function lookAlikeByPixels(scene: SpotDiffScene): Promise<PicturesAlike> {
  const slugs = [...new Set([...scene.pool, ...Object.values(scene.alternates).flat()])];
  const signatures = new Map<string, Float32Array | null>();
  await Promise.all(
    slugs.map(async (slug) => {
      const address = flashcardImageUrl(slug);
      const bytes = address ? await pictureForDrawing(address) : null;
      signatures.set(slug, bytes ? pictureSignature(bytes) : null);
    }),
  );
  return (a, b) => {
    if (looksAlike(a, b)) return true;
    const [first, second] = [signatures.get(a) ?? null, signatures.get(b) ?? null];
    return first !== null && second !== null && signaturesAlike(first, second);
  };
}

export async function generateSpotDiffPdf(rawParams: unknown, options: GenerateOptions = {}): Promise<Uint8Array> {
  console.info('[spot-diff] generate_pdf params=', rawParams);
  const params = readSpotDiffParams(rawParams);
  const { doc, fonts, picture } = await openSheetDocument({ tag: 'spot-diff' }, spotDiffSlugs());
  const level = spotDiffLevels[params.difficulty];
  const likeness = new Map<SpotDiffScene, Promise<PicturesAlike>>();
  for (let p = 0; p < params.count; p++) {
    const scene = spotDiffSceneOf(params, p);
    if (!likeness.has(scene)) likeness.set(scene, lookAlikeByPixels(scene));
    const pair = makeSpotDiffPage(params, p, await likeness.get(scene)!);
    const { theme, diffs } = pair;
    const frame = {
      theme,
      decorate: params.decorate,
      title: fonts.hasCjk ? theme.title : 'Spot the Difference',
      description: fonts.hasCjk ? `难度：${level.label}    找出 ${diffs.length} 处不同` : `${params.difficulty} · ${diffs.length} differences`,
      pageLabel: standardPageLabel(p + 1, params.count, fonts.hasCjk),
      instruction: params.withAnswer
        ? fonts.hasCjk
          ? '答案版（红色虚线圈是不同处）'
          : 'Answer key'
        : fonts.hasCjk
          ? '仔细看，把不同的地方圈起来！'
          : 'Look carefully and circle the differences!',
      pictures: await framePictures(picture, theme, params.decorate),
    };
    const upper = await placedPictures(picture, pair.sceneA);
    const lower = await placedPictures(picture, pair.sceneB);
    drawPageFrame(doc, fonts, STANDARD_FRAME, frame, (page) => {
      const labelStyle = { font: fonts.text, size: 12, color: rgbOf(themeAccentColor(theme, 0.36)) };
      for (const [bottom, label, objects] of [
        [SCENE_BOX.upperBottom, '原  图', upper],
        [SCENE_BOX.lowerBottom, '找 不 同', lower],
      ] as const) {
        page.drawRectangle({ x: SCENE_BOX.x, y: bottom, width: SCENE_BOX.w, height: SCENE_BOX.h, color: rgb(1, 1, 1), borderColor: BOX_EDGE, borderWidth: 0.8 });
        if (fonts.hasCjk) drawCenteredLine(page, label, PAGE_WIDTH / 2, bottom + SCENE_BOX.h + 4, labelStyle);
        for (const { object, image } of objects) {
          page.drawImage(image, {
            x: SCENE_BOX.x + object.x * SCENE_BOX.w - object.size / 2,
            y: bottom + object.y * SCENE_BOX.h - object.size / 2,
            width: object.size,
            height: object.size,
          });
        }
      }
      if (params.withAnswer) drawAnswerRings(page, fonts, diffs);
      else if (fonts.hasCjk) drawCountingRow(page, fonts, diffs.length);
    });
  }
  stampAllPages(doc.getPages(), options, fonts.text);
  return saveSheet(doc);
}

async function placedPictures(picture: PictureEmbedder, scene: readonly SceneObject[]) {
  const images = await Promise.all(scene.map((object) => picture(object.emoji)));
  return scene.flatMap((object, i) => {
    const image = images[i];
    return image ? [{ object, image }] : [];
  });
}

/** "找到几处？" and one empty numbered circle per difference, centred on the page. */
function drawCountingRow(page: PDFPage, fonts: SheetFonts, count: number): void {
  const style = { font: fonts.text, size: 10, color: GREY };
  const text = '找到几处？';
  const w = textWidth(text, style);
  const total = w + 12 + count * 28 - 14;
  const left = (PAGE_WIDTH - total) / 2;
  drawTextLine(page, text, left, 165, style);
  for (let i = 1; i <= count; i++) {
    const cx = left + w + 12 + 7 + (i - 1) * 28;
    page.drawCircle({ x: cx, y: 169, size: 7, borderColor: rgb(0.55, 0.55, 0.6), borderWidth: 0.8 });
    const label = circledNumber(i);
    const half = textWidth(label, { font: fonts.text, size: 12 }) / 2;
    drawTextLine(page, label, cx - half, 164.5, { font: fonts.text, size: 10, color: rgb(0.7, 0.7, 0.72) });
  }
}

/** A dashed red ring around each difference in the lower box, with its number. */
function drawAnswerRings(page: PDFPage, fonts: SheetFonts, diffs: ReturnType<typeof makeSpotDiffPage>['diffs']): void {
  for (const diff of diffs) {
    const cx = SCENE_BOX.x + diff.pos[0] * SCENE_BOX.w;
    const cy = SCENE_BOX.lowerBottom + diff.pos[1] * SCENE_BOX.h;
    for (let k = 0; k < 24; k += 2) {
      const a0 = (k * 15 * Math.PI) / 180;
      const a1 = ((k + 1) * 15 * Math.PI) / 180;
      page.drawLine({
        start: { x: cx + 22 * Math.cos(a0), y: cy + 22 * Math.sin(a0) },
        end: { x: cx + 22 * Math.cos(a1), y: cy + 22 * Math.sin(a1) },
        thickness: 1.5,
        color: ANSWER_RED,
        lineCap: LineCapStyle.Round,
      });
    }
    const label = fonts.hasCjk ? circledNumber(diff.index) : String(diff.index);
    const font = fonts.hasCjk ? fonts.text : fonts.helvetica;
    drawTextLine(page, label, cx + 18, cy + 14, { font, size: 13, color: ANSWER_RED });
  }
}
