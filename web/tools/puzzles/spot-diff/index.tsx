import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { SpotDiffPanel } from './SpotDiffPanel';
import { readSpotDiffParams, spotDiffDefaultParams } from './spotDiffParams';

const generateSpotDiffPdf = lazySheet(() => import('./spotDiffPdf'), (sheet) => sheet.generateSpotDiffPdf);

export { spotDiffParamRules } from './spotDiffParams';

function SpotDiffPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateSpotDiffPdf} params={params} page={page} ratio="210/297" />;
}

/** Spot the difference: a model scene over its copy with a few changes; the answer rings each one. */
export const spotDiffGenerator: WorksheetGenerator = Object.freeze({
  code: 'spot-diff',
  title: '找不同',
  defaultParams: spotDiffDefaultParams,
  ParamsPanel: SpotDiffPanel,
  Preview: SpotDiffPreview,
  getPageCount: (params: GeneratorParams) => readSpotDiffParams(params).count,
  generatePdf: generateSpotDiffPdf,
  answerKey: 'withAnswer',
});
