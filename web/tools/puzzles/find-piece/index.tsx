import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { FindPiecePanel } from './FindPiecePanel';
import { findPieceDefaultParams, findPiecePageCount, readFindPieceParams } from './findPieceParams';

const generateFindPiecePdf = lazySheet(() => import('./findPiecePdf'), (sheet) => sheet.generateFindPiecePdf);

export { findPieceParamRules } from './findPieceParams';

function FindPiecePreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateFindPiecePdf} params={params} page={page} ratio="210/297" />;
}

/** A picture with round holes punched out; the child writes each numbered piece's number into its hole. */
export const findPieceGenerator: WorksheetGenerator = Object.freeze({
  code: 'find-piece',
  title: '找碎片',
  defaultParams: findPieceDefaultParams,
  ParamsPanel: FindPiecePanel,
  Preview: FindPiecePreview,
  getPageCount: (params: GeneratorParams) => findPiecePageCount(readFindPieceParams(params)),
  generatePdf: generateFindPiecePdf,
  answerKey: 'withSolution',
});
