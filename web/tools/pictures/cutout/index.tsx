import type { PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { PdfPreview } from '../../../kit/PdfPreview';
import { CutoutPanel } from './CutoutPanel';
import { cutoutParams } from './cutoutParams';
import { cutoutPageCountOf, generateCutoutPdf } from './cutoutPdf';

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
