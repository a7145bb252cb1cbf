import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { EyeCountPanel } from './EyeCountPanel';
import { eyeCountPageCount } from './eyeCountPage';
import { eyeCountParams } from './eyeCountParams';

const generateEyeCountPdf = lazySheet(() => import('./eyeCountPdf'), (sheet) => sheet.generateEyeCountPdf);

function EyeCountPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateEyeCountPdf} params={params} page={page} />;
}

/** A run of one picture a row and three numbers: circle how many there are. */
export const eyeCountGenerator: WorksheetGenerator = Object.freeze({
  code: 'eye-count',
  title: '眼识数',
  defaultParams: eyeCountParams.defaults,
  ParamsPanel: EyeCountPanel,
  Preview: EyeCountPreview,
  getPageCount: (params: GeneratorParams) => eyeCountPageCount(eyeCountParams.read(params)),
  generatePdf: generateEyeCountPdf,
  answerKey: 'withAnswer',
});
