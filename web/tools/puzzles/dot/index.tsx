import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { DotPanel } from './DotPanel';
import { dotDefaultParams, readDotParams } from './dotParams';

const generateDotPdf = lazySheet(() => import('./dotPdf'), (sheet) => sheet.generateDotPdf);

export { dotParamRules } from './dotParams';

function DotPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateDotPdf} params={params} page={page} ratio="210/297" />;
}

/** Connect-the-dots: one figure per page as numbered dots; the answer joins them in red. */
export const dotGenerator: WorksheetGenerator = Object.freeze({
  code: 'dot',
  title: '连点成图',
  defaultParams: dotDefaultParams,
  ParamsPanel: DotPanel,
  Preview: DotPreview,
  getPageCount: (params: GeneratorParams) => readDotParams(params).count,
  generatePdf: generateDotPdf,
  answerKey: 'withAnswer',
});
