import type { GeneratorEntry } from '../../kit/registry';
import { coloringGenerator, coloringParamRules } from './coloring';
import { flashcardGenerator, flashcardParamRules } from './flashcard';

// The picture and craft sheets, in catalogue order.
export const pictureSheets: ReadonlyArray<GeneratorEntry> = [
  [coloringGenerator, coloringParamRules],
  [flashcardGenerator, flashcardParamRules],
];
