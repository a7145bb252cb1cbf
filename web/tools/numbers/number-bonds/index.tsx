import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { NumberBondsPanel } from './NumberBondsPanel';
import { bondsDefaultParams, bondsPageCount } from './bondsParams';

const generateNumberBondsPdf = lazySheet(() => import('./bondsPdf'), (sheet) => sheet.generateNumberBondsPdf);

export { bondsParamRules } from './bondsParams';

function NumberBondsPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateNumberBondsPdf} params={params} page={page} />;
}

/** Number bonds: a whole joined to its two parts, with pictures of the parts or printed numbers. */
export const numberBondsGenerator: WorksheetGenerator = Object.freeze({
  code: 'number-bonds',
  title: '数的分解与组合',
  defaultParams: bondsDefaultParams,
  ParamsPanel: NumberBondsPanel,
  Preview: NumberBondsPreview,
  getPageCount: (params: GeneratorParams) => bondsPageCount(params),
  generatePdf: generateNumberBondsPdf,
  answerKey: 'withAnswer',
});
