import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import type { ParamRules } from '../../../kit/params';
import { PdfPreview } from '../../../kit/PdfPreview';
import { PoemPanel } from './PoemPanel';

const generatePoemPdf = lazySheet(() => import('./poemPdf'), (sheet) => sheet.generatePoemPdf);

export const poemDefaultParams: Readonly<GeneratorParams> = Object.freeze({ slug: 'jing-ye-si', seed: 1 });

export const poemParamRules: ParamRules = {
  // Kept as text: an unknown slug prints the table's first poem (the generator's own fallback).
  slug: { kind: 'text', maxLength: 80 },
  seed: { kind: 'seed' },
};

function PoemPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generatePoemPdf} params={params} page={page} />;
}

/** One classical poem as an illustrated one-page poster. */
export const poem75Generator: WorksheetGenerator = Object.freeze({
  code: 'poem-75',
  title: '古诗 75 首',
  defaultParams: poemDefaultParams,
  ParamsPanel: PoemPanel,
  Preview: PoemPreview,
  getPageCount: (_params: GeneratorParams) => 1,
  generatePdf: generatePoemPdf,
  // The poem, its picture and its frame come from the slug alone.
  drawsFromSeed: false,
});
