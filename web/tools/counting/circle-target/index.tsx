import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { CircleTargetPanel } from './CircleTargetPanel';
import { circleTargetPageCount } from './circleTargetPage';
import { circleTargetParams } from './circleTargetParams';

const generateCircleTargetPdf = lazySheet(() => import('./circleTargetPdf'), (sheet) => sheet.generateCircleTargetPdf);

function CircleTargetPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateCircleTargetPdf} params={params} page={page} />;
}

/** Framed groups that name their pictures: circle every picture the list names. */
export const circleTargetGenerator: WorksheetGenerator = Object.freeze({
  code: 'circle-target',
  title: '我说你圈',
  defaultParams: circleTargetParams.defaults,
  ParamsPanel: CircleTargetPanel,
  Preview: CircleTargetPreview,
  getPageCount: (params: GeneratorParams) => circleTargetPageCount(circleTargetParams.read(params)),
  generatePdf: generateCircleTargetPdf,
  answerKey: 'withAnswer',
});
