import type { GeneratorEntry } from '../../kit/registry';
import { compareQuantityGenerator } from './compare-quantity';
import { compareQuantityParams } from './compare-quantity/compareQuantityParams';
import { eyeCountGenerator } from './eye-count';
import { eyeCountParams } from './eye-count/eyeCountParams';

// The counting and attention sheets, in catalogue order.
export const countingSheets: ReadonlyArray<GeneratorEntry> = [
  [compareQuantityGenerator, compareQuantityParams.rules],
  [eyeCountGenerator, eyeCountParams.rules],
];
