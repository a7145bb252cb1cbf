import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { MeasureWordsPanel } from './MeasureWordsPanel';
import { measureDefaultParams, measurePageCount } from './measureParams';

const generateMeasureWordsPdf = lazySheet(() => import('./measurePdf'), (sheet) => sheet.generateMeasureWordsPdf);

export { measureParamRules } from './measureParams';

function MeasureWordsPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateMeasureWordsPdf} params={params} page={page} />;
}

/** Measure-word cards: a picture and 一（　）noun, the answer version filling the brackets. */
export const measureWordsGenerator: WorksheetGenerator = Object.freeze({
  code: 'measure-words',
  title: '量词练习卡',
  defaultParams: measureDefaultParams,
  ParamsPanel: MeasureWordsPanel,
  Preview: MeasureWordsPreview,
  getPageCount: (params: GeneratorParams) => measurePageCount(params),
  generatePdf: generateMeasureWordsPdf,
  answerKey: 'withAnswer',
});
