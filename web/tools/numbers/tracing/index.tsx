import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { PdfPreview } from '../../../kit/PdfPreview';
import { TracingPanel } from './TracingPanel';
import { tracingDefaultParams, tracingPageCount } from './tracingParams';
import { generateTracingPdf } from './tracingPdf';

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
