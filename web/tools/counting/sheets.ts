import type { GeneratorEntry } from '../../kit/registry';

// The counting and attention sheets, in catalogue order.
export const countingSheets: ReadonlyArray<GeneratorEntry> = [];
