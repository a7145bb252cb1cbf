import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { PdfPreview } from '../../../kit/PdfPreview';
import { NumberTrailPanel } from './NumberTrailPanel';
import { numberTrailDefaultParams, readNumberTrailParams } from './numberTrailParams';
import { generateNumberTrailPdf } from './numberTrailPdf';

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
