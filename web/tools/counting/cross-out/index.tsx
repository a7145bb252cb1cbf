import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { CrossOutPanel } from './CrossOutPanel';
import { crossOutPageCount } from './crossOutPage';
import { crossOutParams } from './crossOutParams';

const generateCrossOutPdf = lazySheet(() => import('./crossOutPdf'), (sheet) => sheet.generateCrossOutPdf);

function CrossOutPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateCrossOutPdf} params={params} page={page} />;
}

/** A grid of a few kinds of pictures: strike out every picture of the target kinds. */
export const crossOutGenerator: WorksheetGenerator = Object.freeze({
  code: 'cross-out',
  title: '划消乐',
  defaultParams: crossOutParams.defaults,
  ParamsPanel: CrossOutPanel,
  Preview: CrossOutPreview,
  getPageCount: (params: GeneratorParams) => crossOutPageCount(crossOutParams.read(params)),
  generatePdf: generateCrossOutPdf,
  answerKey: 'withAnswer',
});
