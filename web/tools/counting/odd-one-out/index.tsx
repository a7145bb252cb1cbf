import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { OddOneOutPanel } from './OddOneOutPanel';
import { oddOneOutPageCount } from './oddOneOutPage';
import { oddOneOutParams } from './oddOneOutParams';

const generateOddOneOutPdf = lazySheet(() => import('./oddOneOutPdf'), (sheet) => sheet.generateOddOneOutPdf);

function OddOneOutPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateOddOneOutPdf} params={params} page={page} />;
}

/** Rows of one kind of picture with one of another kind: circle the odd one. */
export const oddOneOutGenerator: WorksheetGenerator = Object.freeze({
  code: 'odd-one-out',
  title: '找不同种类',
  defaultParams: oddOneOutParams.defaults,
  ParamsPanel: OddOneOutPanel,
  Preview: OddOneOutPreview,
  getPageCount: (params: GeneratorParams) => oddOneOutPageCount(oddOneOutParams.read(params)),
  generatePdf: generateOddOneOutPdf,
  answerKey: 'withAnswer',
});
