import { declareParams, decorateParam, seedParam } from '../shared/params';
import { FLASHCARD_LAYOUTS, flashcardPageCount, flashcardThemeKeys } from './flashcardDeck';

export const flashcardParams = declareParams({
  theme: { value: 'letter', rule: { kind: 'enum', values: flashcardThemeKeys } },
  perPage: { value: 6, rule: { kind: 'int', min: 4, max: 8 } },
  count: { value: 12, rule: { kind: 'int', min: 0, max: 1000 } },
  withPinyin: { value: true, rule: { kind: 'bool' } },
  withEnglish: { value: true, rule: { kind: 'bool' } },
  withCutLine: { value: true, rule: { kind: 'bool' } },
  decorate: decorateParam(true),
  seed: seedParam,
});

export interface FlashcardSettings {
  theme: string;
  perPage: 4 | 6 | 8;
  count: number;
  withPinyin: boolean;
  withEnglish: boolean;
  withCutLine: boolean;
  decorate: boolean;
  seed: number;
}

/** In-range parameters; a saved odd layout (5, 7) takes the next smaller one the sheet lays out. */
export function readFlashcardParams(raw: unknown): FlashcardSettings {
  const p = flashcardParams.read(raw);
  const layouts = FLASHCARD_LAYOUTS.map((layout) => layout.perPage);
  const perPage = [...layouts].reverse().find((n) => n <= p.perPage) ?? 4;
  return { ...p, perPage };
}

export function flashcardPageCountOf(raw: unknown): number {
  const p = readFlashcardParams(raw);
  return flashcardPageCount(p.theme, p.count, p.perPage);
}
