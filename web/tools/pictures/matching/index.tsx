import type { PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { MatchingPanel } from './MatchingPanel';
import { matchingPageCountOf, matchingParams } from './matchingParams';

const generateMatchingPdf = lazySheet(() => import('./matchingPdf'), (sheet) => sheet.generateMatchingPdf);

export const matchingParamRules = matchingParams.rules;

function MatchingPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateMatchingPdf} params={params} page={page} />;
}

/** Two columns of the same pictures in another order (or their shadows) to join with lines. */
export const matchingGenerator: WorksheetGenerator = Object.freeze({
  code: 'matching',
  title: '连一连·找相同',
  defaultParams: matchingParams.defaults,
  ParamsPanel: MatchingPanel,
  Preview: MatchingPreview,
  getPageCount: matchingPageCountOf,
  generatePdf: generateMatchingPdf,
  answerKey: 'withAnswer',
});
