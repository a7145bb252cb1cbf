import type { PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { PeekabooPanel } from './PeekabooPanel';
import { peekabooPageCountOf, peekabooParams } from './peekabooParams';

const generatePeekabooPdf = lazySheet(() => import('./peekabooPdf'), (sheet) => sheet.generatePeekabooPdf);

export const peekabooParamRules = peekabooParams.rules;

function PeekabooPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generatePeekabooPdf} params={params} page={page} />;
}

/** Boxes with the top of an animal peeking out, to join with the whole animals on the right. */
export const peekabooGenerator: WorksheetGenerator = Object.freeze({
  code: 'peekaboo',
  title: '藏猫猫·猜一猜',
  defaultParams: peekabooParams.defaults,
  ParamsPanel: PeekabooPanel,
  Preview: PeekabooPreview,
  getPageCount: peekabooPageCountOf,
  generatePdf: generatePeekabooPdf,
  answerKey: 'withAnswer',
});
