import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { VisualTracingPanel } from './VisualTracingPanel';
import { readVisualTracingParams, visualTracingDefaultParams, visualTracingPageCount } from './visualTracingParams';

const generateVisualTracingPdf = lazySheet(() => import('./visualTracingPdf'), (sheet) => sheet.generateVisualTracingPdf);

export { visualTracingParamRules } from './visualTracingParams';

function VisualTracingPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateVisualTracingPdf} params={params} page={page} ratio="210/297" />;
}

/** Numbered pictures joined by long crossing curves to unnumbered ones: the child follows each by eye. */
export const visualTracingGenerator: WorksheetGenerator = Object.freeze({
  code: 'visual-tracing',
  title: '视觉追踪',
  defaultParams: visualTracingDefaultParams,
  ParamsPanel: VisualTracingPanel,
  Preview: VisualTracingPreview,
  getPageCount: (params: GeneratorParams) => visualTracingPageCount(readVisualTracingParams(params)),
  generatePdf: generateVisualTracingPdf,
  answerKey: 'withAnswer',
});
