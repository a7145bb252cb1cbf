import type { GeneratorEntry } from '../../kit/registry';
import { colorTraceGenerator, colorTraceParamRules } from './color-trace';
import { coloringGenerator, coloringParamRules } from './coloring';
import { cutoutGenerator, cutoutParamRules } from './cutout';
import { flashcardGenerator, flashcardParamRules } from './flashcard';
import { matchingGenerator, matchingParamRules } from './matching';
import { patternColoringGenerator, patternColoringParamRules } from './pattern-coloring';
import { peekabooGenerator, peekabooParamRules } from './peekaboo';

// The picture and craft sheets, in catalogue order.
export const pictureSheets: ReadonlyArray<GeneratorEntry> = [
  [coloringGenerator, coloringParamRules],
  [flashcardGenerator, flashcardParamRules],
  [matchingGenerator, matchingParamRules],
  [cutoutGenerator, cutoutParamRules],
  [colorTraceGenerator, colorTraceParamRules],
  [patternColoringGenerator, patternColoringParamRules],
  [peekabooGenerator, peekabooParamRules],
];
