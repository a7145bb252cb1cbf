import type { PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { ColorTracePanel } from './ColorTracePanel';
import { colorTraceParams, colorTracePageCountOf } from './colorTraceParams';

const generateColorTracePdf = lazySheet(() => import('./colorTracePdf'), (sheet) => sheet.generateColorTracePdf);

export const colorTraceParamRules = colorTraceParams.rules;

function ColorTracePreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateColorTracePdf} params={params} page={page} />;
}

/** One real picture per page as a line drawing to colour, with the colour picture as a model. */
export const colorTraceGenerator: WorksheetGenerator = Object.freeze({
  code: 'color-trace',
  title: '实物涂色',
  defaultParams: colorTraceParams.defaults,
  ParamsPanel: ColorTracePanel,
  Preview: ColorTracePreview,
  getPageCount: colorTracePageCountOf,
  generatePdf: generateColorTracePdf,
});
