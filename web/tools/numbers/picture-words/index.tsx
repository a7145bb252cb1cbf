import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { PictureWordsPanel } from './PictureWordsPanel';
import { pictureWordsDefaultParams, pictureWordsPageCount } from './pictureWordsParams';

const generatePictureWordsPdf = lazySheet(() => import('./pictureWordsPdf'), (sheet) => sheet.generatePictureWordsPdf);

export { pictureWordsParamRules } from './pictureWordsParams';

function PictureWordsPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generatePictureWordsPdf} params={params} page={page} />;
}

/** Picture-and-character cards: one large card with writing boxes, or four or nine to cut out. */
export const pictureWordsGenerator: WorksheetGenerator = Object.freeze({
  code: 'picture-words',
  title: '看图识字',
  defaultParams: pictureWordsDefaultParams,
  ParamsPanel: PictureWordsPanel,
  Preview: PictureWordsPreview,
  getPageCount: (params: GeneratorParams) => pictureWordsPageCount(params),
  generatePdf: generatePictureWordsPdf,
});
