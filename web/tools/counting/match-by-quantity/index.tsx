import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { MatchByQuantityPanel } from './MatchByQuantityPanel';
import { matchByQuantityPageCount } from './matchByQuantityPage';
import { matchByQuantityParams } from './matchByQuantityParams';

const generateMatchByQuantityPdf = lazySheet(() => import('./matchByQuantityPdf'), (sheet) => sheet.generateMatchByQuantityPdf);

function MatchByQuantityPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateMatchByQuantityPdf} params={params} page={page} />;
}

/** Two columns of picture groups: connect the two groups of equal quantity. */
export const matchByQuantityGenerator: WorksheetGenerator = Object.freeze({
  code: 'match-by-quantity',
  title: '量与量的对应',
  defaultParams: matchByQuantityParams.defaults,
  ParamsPanel: MatchByQuantityPanel,
  Preview: MatchByQuantityPreview,
  getPageCount: (params: GeneratorParams) => matchByQuantityPageCount(matchByQuantityParams.read(params)),
  generatePdf: generateMatchByQuantityPdf,
  answerKey: 'withAnswer',
});
