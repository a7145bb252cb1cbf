import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { NumberTrailPanel } from './NumberTrailPanel';
import { numberTrailDefaultParams, readNumberTrailParams } from './numberTrailParams';

const generateNumberTrailPdf = lazySheet(() => import('./numberTrailPdf'), (sheet) => sheet.generateNumberTrailPdf);

export { numberTrailParamRules } from './numberTrailParams';

function NumberTrailPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateNumberTrailPdf} params={params} page={page} ratio="210/297" />;
}

/** A numbered legend of pictures over small boards where the child joins the pictures in that order. */
export const numberTrailGenerator: WorksheetGenerator = Object.freeze({
  code: 'number-trail',
  title: '按顺序连一连',
  defaultParams: numberTrailDefaultParams,
  ParamsPanel: NumberTrailPanel,
  Preview: NumberTrailPreview,
  getPageCount: (params: GeneratorParams) => readNumberTrailParams(params).count,
  generatePdf: generateNumberTrailPdf,
  answerKey: 'withAnswer',
});
