import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { NumberGridPanel } from './NumberGridPanel';
import { gridDefaultParams, gridPageCount } from './gridParams';

const generateNumberGridPdf = lazySheet(() => import('./gridPdf'), (sheet) => sheet.generateNumberGridPdf);

export { gridParamRules } from './gridParams';

function NumberGridPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateNumberGridPdf} params={params} page={page} />;
}

/** A 5 × 5 number grid with pictures in some cells, and a legend to write their numbers in. */
export const numberGridGenerator: WorksheetGenerator = Object.freeze({
  code: 'number-grid',
  title: '数字填空格',
  defaultParams: gridDefaultParams,
  ParamsPanel: NumberGridPanel,
  Preview: NumberGridPreview,
  getPageCount: (params: GeneratorParams) => gridPageCount(params),
  generatePdf: generateNumberGridPdf,
  answerKey: 'withAnswer',
});
