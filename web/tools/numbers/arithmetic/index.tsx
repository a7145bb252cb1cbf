import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { ArithmeticPanel } from './ArithmeticPanel';
import { arithmeticDefaultParams, readArithmeticParams } from './arithmeticParams';

const generateArithmeticPdf = lazySheet(() => import('./arithmeticPdf'), (sheet) => sheet.generateArithmeticPdf);

export { arithmeticParamRules, arithmeticDefaultParams } from './arithmeticParams';

function ArithmeticPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateArithmeticPdf} params={params} page={page} ratio="210/297" />;
}

/** Mental-arithmetic drill sheets: numbered problems with one box each. */
export const arithmeticGenerator: WorksheetGenerator = Object.freeze({
  code: 'arithmetic',
  title: '口算练习',
  defaultParams: arithmeticDefaultParams,
  ParamsPanel: ArithmeticPanel,
  Preview: ArithmeticPreview,
  getPageCount: (params: GeneratorParams) => readArithmeticParams(params).pages,
  generatePdf: generateArithmeticPdf,
  answerKey: 'withAnswer',
});
