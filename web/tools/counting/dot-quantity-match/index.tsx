import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { DotQuantityMatchPanel } from './DotQuantityMatchPanel';
import { dotQuantityMatchPageCount } from './dotQuantityMatchPage';
import { dotQuantityMatchParams } from './dotQuantityMatchParams';

const generateDotQuantityMatchPdf = lazySheet(() => import('./dotQuantityMatchPdf'), (sheet) => sheet.generateDotQuantityMatchPdf);

function DotQuantityMatchPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateDotQuantityMatchPdf} params={params} page={page} />;
}

/** Picture groups on the left, dice dots on the right: connect each group to its number of dots. */
export const dotQuantityMatchGenerator: WorksheetGenerator = Object.freeze({
  code: 'dot-quantity-match',
  title: '点数对应',
  defaultParams: dotQuantityMatchParams.defaults,
  ParamsPanel: DotQuantityMatchPanel,
  Preview: DotQuantityMatchPreview,
  getPageCount: (params: GeneratorParams) => dotQuantityMatchPageCount(dotQuantityMatchParams.read(params)),
  generatePdf: generateDotQuantityMatchPdf,
  answerKey: 'withAnswer',
});
