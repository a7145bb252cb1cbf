import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { GridMergePanel } from './GridMergePanel';
import { gridMergeDefaultParams, readGridMergeParams } from './gridMergeParams';

const generateGridMergePdf = lazySheet(() => import('./gridMergePdf'), (sheet) => sheet.generateGridMergePdf);

export { gridMergeParamRules } from './gridMergeParams';

function GridMergePreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateGridMergePdf} params={params} page={page} ratio="210/297" />;
}

/** Rows of A + B = C on 3 × 3 grids: the child colours C as the cells of A and B together. */
export const gridMergeGenerator: WorksheetGenerator = Object.freeze({
  code: 'grid-merge',
  title: '方格推理',
  defaultParams: gridMergeDefaultParams,
  ParamsPanel: GridMergePanel,
  Preview: GridMergePreview,
  getPageCount: (params: GeneratorParams) => readGridMergeParams(params).count,
  generatePdf: generateGridMergePdf,
  answerKey: 'withAnswer',
});
