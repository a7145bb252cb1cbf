import type { PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { CutoutPanel } from './CutoutPanel';
import { cutoutPageCountOf, cutoutParams } from './cutoutParams';

const generateCutoutPdf = lazySheet(() => import('./cutoutPdf'), (sheet) => sheet.generateCutoutPdf);

export const cutoutParamRules = cutoutParams.rules;

function CutoutPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateCutoutPdf} params={params} page={page} />;
}

/** Sticker sheets: pictures with a dashed cutting line that follows each picture's outline. */
export const cutoutGenerator: WorksheetGenerator = Object.freeze({
  code: 'cutout',
  title: '剪一剪 · 贴纸',
  defaultParams: cutoutParams.defaults,
  ParamsPanel: CutoutPanel,
  Preview: CutoutPreview,
  getPageCount: cutoutPageCountOf,
  generatePdf: generateCutoutPdf,
});
