import type { GeneratorEntry } from '../../kit/registry';
import { coloringGenerator, coloringParamRules } from './coloring';

// The picture and craft sheets, in catalogue order.
export const pictureSheets: ReadonlyArray<GeneratorEntry> = [[coloringGenerator, coloringParamRules]];
