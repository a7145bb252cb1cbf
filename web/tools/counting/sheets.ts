import type { GeneratorEntry } from '../../kit/registry';
import { compareQuantityGenerator } from './compare-quantity';
import { compareQuantityParams } from './compare-quantity/compareQuantityParams';
import { dotQuantityMatchGenerator } from './dot-quantity-match';
import { dotQuantityMatchParams } from './dot-quantity-match/dotQuantityMatchParams';
import { eyeCountGenerator } from './eye-count';
import { eyeCountParams } from './eye-count/eyeCountParams';
import { matchByQuantityGenerator } from './match-by-quantity';
import { matchByQuantityParams } from './match-by-quantity/matchByQuantityParams';

// The counting and attention sheets, in catalogue order.
export const countingSheets: ReadonlyArray<GeneratorEntry> = [
  [compareQuantityGenerator, compareQuantityParams.rules],
  [matchByQuantityGenerator, matchByQuantityParams.rules],
  [eyeCountGenerator, eyeCountParams.rules],
  [dotQuantityMatchGenerator, dotQuantityMatchParams.rules],
];
