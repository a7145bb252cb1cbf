import type { ComponentType } from 'react';

/** A generator's flat parameter object: plain JSON values only (it is stored as text in records). */
export type ParamValue = number | string | boolean | Array<number | string | boolean>;
export type GeneratorParams = Record<string, ParamValue>;

/** The current child's stamp: name and today's local date as YYYY-MM-DD. */
export interface Personalization {
  name: string;
  date: string;
}

/** Second argument of `generatePdf`. The live preview passes an empty object. */
export interface GenerateOptions {
  withAnswer?: boolean;
  personalization?: Personalization;
  showPersonalization?: boolean;
}

export interface ParamsPanelProps {
  params: GeneratorParams;
  /** Always a complete new parameter object, never a partial patch. */
  onChange: (next: GeneratorParams) => void;
}

export interface PreviewProps {
  params: GeneratorParams;
  /** 1-based page number. */
  page: number;
}

export type AnswerKey = 'withAnswer' | 'withSolution';

/** One kind of printable sheet. Records are immutable and created once at load time. */
export interface WorksheetGenerator {
  readonly code: string;
  readonly title: string;
  readonly defaultParams: Readonly<GeneratorParams>;
  readonly ParamsPanel: ComponentType<ParamsPanelProps>;
  readonly Preview: ComponentType<PreviewProps>;
  readonly getPageCount: (params: GeneratorParams) => number;
  readonly generatePdf: (params: GeneratorParams, options: GenerateOptions) => Promise<Uint8Array>;
  readonly answerKey?: AnswerKey;
  /**
   * False for a sheet that draws the same whatever its seed (a poem poster): the drawer then offers
   * no "换一组", which would change nothing. Absent means the seed matters.
   */
  readonly drawsFromSeed?: boolean;
}
