import type { GeneratorEntry } from '../../kit/registry';
import { mazeGenerator, mazeParamRules } from './maze';

// The puzzle and maze sheets, in catalogue order.
export const puzzleSheets: ReadonlyArray<GeneratorEntry> = [[mazeGenerator, mazeParamRules]];
