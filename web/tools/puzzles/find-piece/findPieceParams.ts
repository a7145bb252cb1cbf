import type { GeneratorParams } from '../../../kit/generator';
import type { ParamRules } from '../../../kit/params';
import { paramReader } from '../common/params';
import { FIND_PIECE_ALL_ITEMS, FIND_PIECE_DIFFICULTIES, findPieceTopic, findPieceTopicKeys, type FindPieceDifficulty } from './findPieceTables';

export const findPieceDefaultParams: Readonly<GeneratorParams> = Object.freeze({
  topic: 'random',
  difficulty: 'medium',
  count: 6,
  withSolution: false,
  decorate: true,
  seed: 1,
});

export const findPieceParamRules: ParamRules = {
  topic: { kind: 'enum', values: ['random', ...findPieceTopicKeys] },
  difficulty: { kind: 'enum', values: FIND_PIECE_DIFFICULTIES },
  count: { kind: 'int', min: 1, max: FIND_PIECE_ALL_ITEMS },
  withSolution: { kind: 'bool' },
  decorate: { kind: 'bool' },
  seed: { kind: 'seed' },
};

export interface FindPieceParams {
  topic: string;
  difficulty: FindPieceDifficulty;
  count: number;
  withSolution: boolean;
  decorate: boolean;
  seed: number;
}

export const readFindPieceParams = paramReader<FindPieceParams>(findPieceDefaultParams, findPieceParamRules);

/** Pages without a repeated picture: the topic's pool, or every pool together for the mix. */
export function findPiecePageLimit(topic: string): number {
  return findPieceTopic(topic)?.pool.length ?? FIND_PIECE_ALL_ITEMS;
}

/** The pages the panel announces and the document holds: the count, stopped at the topic's limit. */
export function findPiecePageCount(params: FindPieceParams): number {
  return Math.max(1, Math.min(params.count, findPiecePageLimit(params.topic)));
}
