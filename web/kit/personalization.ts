import { rgb, type PDFFont, type PDFPage } from 'pdf-lib';
import { canDrawCjk, drawableText } from './fonts';
import type { GenerateOptions, Personalization } from './generator';

/**
 * The stamp's record, or null: none in previews, when switched off, or when both name and date
 * are empty. A name of blanks still counts here; the stamp's text trims it (and then draws
 * nothing when the date is empty too).
 */
export function getPersonalization(options: GenerateOptions | undefined): Personalization | null {
  if (!options || options.showPersonalization === false) return null;
  const record = options.personalization;
  if (!record) return null;
  const name = typeof record.name === 'string' ? record.name : '';
  const date = typeof record.date === 'string' ? record.date : '';
  if (name === '' && date === '') return null;
  return { name, date };
}

/** "name · date"; without a CJK font the name keeps its printable ASCII only, or becomes "Kid". */
export function personalizationText(personalization: Personalization, fontHasCjk: boolean): string {
  const name = personalization.name.trim();
  const date = personalization.date;
  if (name === '' && date === '') return '';
  const parts: string[] = [];
  if (fontHasCjk) {
    if (name !== '') parts.push(name);
  } else {
    const ascii = name.replace(/[^\x20-\x7e]/g, '').trim();
    parts.push(ascii === '' ? 'Kid' : ascii);
  }
  if (date !== '') parts.push(date);
  return parts.join(' · ');
}

const STAMP_SIZE = 9;
const STAMP_GREY = rgb(0.55, 0.55, 0.55);

/** Name and date in the top-right corner, right end 40 pt from the edge, over everything else. */
export function drawPersonalizationStamp(page: PDFPage, personalization: Personalization, font: PDFFont): void {
  const { width, height } = page.getSize();
  const y = height - 40 - STAMP_SIZE;
  const text = drawableText(personalizationText(personalization, canDrawCjk(font)), font);
  if (text === '') return;
  let shown = text;
  let textWidth: number;
  try {
    textWidth = font.widthOfTextAtSize(shown, STAMP_SIZE);
  } catch {
    shown = drawableText(personalization.date, font);
    if (shown === '') return;
    textWidth = font.widthOfTextAtSize(shown, STAMP_SIZE);
  }
  page.drawText(shown, { x: width - 40 - textWidth, y, size: STAMP_SIZE, font, color: STAMP_GREY });
}

/** The stamp on every page of a finished document, when the options ask for one. */
export function stampAllPages(pages: readonly PDFPage[], options: GenerateOptions | undefined, font: PDFFont): void {
  const personalization = getPersonalization(options);
  if (!personalization) return;
  for (const page of pages) drawPersonalizationStamp(page, personalization, font);
}
