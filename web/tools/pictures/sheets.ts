import type { GeneratorEntry } from '../../kit/registry';

// The picture and craft sheets, in catalogue order.
export const pictureSheets: ReadonlyArray<GeneratorEntry> = [];
