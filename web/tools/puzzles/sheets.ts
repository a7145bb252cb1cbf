import type { GeneratorEntry } from '../../kit/registry';

// The puzzle and maze sheets, in catalogue order.
export const puzzleSheets: ReadonlyArray<GeneratorEntry> = [];
