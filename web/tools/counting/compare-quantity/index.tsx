import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { CompareQuantityPanel } from './CompareQuantityPanel';
import { comparePageCount } from './compareQuantityPage';
import { compareQuantityParams } from './compareQuantityParams';

const generateCompareQuantityPdf = lazySheet(() => import('./compareQuantityPdf'), (sheet) => sheet.generateCompareQuantityPdf);

function CompareQuantityPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateCompareQuantityPdf} params={params} page={page} />;
}

/** Two boxes of pictures a row: circle the one with more (or fewer). */
export const compareQuantityGenerator: WorksheetGenerator = Object.freeze({
  code: 'compare-quantity',
  title: '比较多少',
  defaultParams: compareQuantityParams.defaults,
  ParamsPanel: CompareQuantityPanel,
  Preview: CompareQuantityPreview,
  getPageCount: (params: GeneratorParams) => comparePageCount(compareQuantityParams.read(params)),
  generatePdf: generateCompareQuantityPdf,
  answerKey: 'withAnswer',
});
