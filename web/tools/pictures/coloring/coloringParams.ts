import { effectiveSeed } from '../../../kit/random';
import { declareParams, decorateParam, seedParam } from '../shared/params';
import { coloringPageCount, type ColoringSettings } from './coloringArt';
import { coloringFamilyRows, coloringPictureTopics, coloringStyles, DIFFICULTIES, type Difficulty } from './coloringTables';

/** The most drawings any style offers ("random" has 40); saved counts above it are cut here. */
export const COLORING_COUNT_MAX = 40;

// An unknown style draws like "random" and an unknown picture topic like "all", so saved values the
// sheet does not know are brought to those defaults.
export const coloringParams = declareParams({
  style: {
    value: 'random',
    rule: { kind: 'enum', values: [...coloringStyles.map((s) => s.code), 'mandala', 'picture', ...coloringFamilyRows.map((f) => f.code).filter((c) => c !== 'mandala')] },
  },
  difficulty: { value: 'medium', rule: { kind: 'enum', values: DIFFICULTIES } },
  pictureTopic: { value: 'all', rule: { kind: 'enum', values: ['all', ...coloringPictureTopics.map((t) => t.code)] } },
  picturePerPage: { value: 1, rule: { kind: 'int', min: 1, max: 2 } },
  count: { value: 4, rule: { kind: 'int', min: 1, max: COLORING_COUNT_MAX } },
  decorate: decorateParam(true),
  seed: seedParam,
});

export function readColoringSettings(raw: unknown): ColoringSettings & { decorate: boolean } {
  const p = coloringParams.read(raw);
  return { ...p, difficulty: p.difficulty as Difficulty, seed: effectiveSeed(p.seed) };
}

export function coloringPageCountOf(raw: unknown): number {
  return coloringPageCount(readColoringSettings(raw));
}
