import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { PinyinPanel } from './PinyinPanel';
import { pinyinDefaultParams, pinyinPageCount } from './pinyinParams';

const generatePinyinPdf = lazySheet(() => import('./pinyinPdf'), (sheet) => sheet.generatePinyinPdf);

export { pinyinParamRules } from './pinyinParams';

function PinyinPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generatePinyinPdf} params={params} page={page} />;
}

/** Pinyin practice: tracing rows, tone marking and picture words with four-line boxes. */
export const pinyinGenerator: WorksheetGenerator = Object.freeze({
  code: 'pinyin',
  title: '拼音练习',
  defaultParams: pinyinDefaultParams,
  ParamsPanel: PinyinPanel,
  Preview: PinyinPreview,
  getPageCount: (params: GeneratorParams) => pinyinPageCount(params),
  generatePdf: generatePinyinPdf,
  answerKey: 'withAnswer',
});
