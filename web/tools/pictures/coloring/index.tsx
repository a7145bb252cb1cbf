import type { PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { ColoringPanel } from './ColoringPanel';
import { coloringPageCountOf, coloringParams } from './coloringParams';

const generateColoringPdf = lazySheet(() => import('./coloringPdf'), (sheet) => sheet.generateColoringPdf);

export const coloringParamRules = coloringParams.rules;

function ColoringPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateColoringPdf} params={params} page={page} />;
}

/** Line drawings to colour in: vector motifs and mandalas, or finished coloring pictures. */
export const coloringGenerator: WorksheetGenerator = Object.freeze({
  code: 'coloring',
  title: '涂色画',
  defaultParams: coloringParams.defaults,
  ParamsPanel: ColoringPanel,
  Preview: ColoringPreview,
  getPageCount: coloringPageCountOf,
  generatePdf: generateColoringPdf,
});
