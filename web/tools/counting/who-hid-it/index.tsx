import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { WhoHidItPanel } from './WhoHidItPanel';
import { whoHidItPageCount } from './whoHidItPage';
import { whoHidItParams } from './whoHidItParams';

const generateWhoHidItPdf = lazySheet(() => import('./whoHidItPdf'), (sheet) => sheet.generateWhoHidItPdf);

function WhoHidItPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateWhoHidItPdf} params={params} page={page} />;
}

/** Three animals each half-hide a thing: tick the one that hid the named thing. */
export const whoHidItGenerator: WorksheetGenerator = Object.freeze({
  code: 'who-hid-it',
  title: '谁藏起来了',
  defaultParams: whoHidItParams.defaults,
  ParamsPanel: WhoHidItPanel,
  Preview: WhoHidItPreview,
  getPageCount: (params: GeneratorParams) => whoHidItPageCount(whoHidItParams.read(params)),
  generatePdf: generateWhoHidItPdf,
  answerKey: 'withAnswer',
});
