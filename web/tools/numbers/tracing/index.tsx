import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { TracingPanel } from './TracingPanel';
import { tracingDefaultParams, tracingPageCount } from './tracingParams';

const generateTracingPdf = lazySheet(() => import('./tracingPdf'), (sheet) => sheet.generateTracingPdf);

export { tracingParamRules } from './tracingParams';

function TracingPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateTracingPdf} params={params} page={page} />;
}

/** Handwriting copybook sheets: a dark model, then pale characters to trace. */
export const tracingGenerator: WorksheetGenerator = Object.freeze({
  code: 'tracing',
  title: '描红字帖',
  defaultParams: tracingDefaultParams,
  ParamsPanel: TracingPanel,
  Preview: TracingPreview,
  getPageCount: (params: GeneratorParams) => tracingPageCount(params),
  generatePdf: generateTracingPdf,
});
