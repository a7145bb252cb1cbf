import { buildGeneratorRegistry } from '../kit/registry';
import { countingSheets } from './counting/sheets';
import { numberSheets } from './numbers/sheets';
import { pictureSheets } from './pictures/sheets';
import { puzzleSheets } from './puzzles/sheets';

// Every generator of this build, group by group (each group keeps its own list beside its
// generators). A template whose code has no entry here is shown as "in development" by its callers.
const registry = buildGeneratorRegistry([...numberSheets, ...puzzleSheets, ...pictureSheets, ...countingSheets]);

export const { generatorRegistry, findGenerator, hasGenerator, normalizeParams } = registry;
