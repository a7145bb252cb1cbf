import type { PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { PatternPanel } from './PatternPanel';
import { patternPageCountOf, patternParams } from './patternParams';

const generatePatternPdf = lazySheet(() => import('./patternPdf'), (sheet) => sheet.generatePatternPdf);

export const patternColoringParamRules = patternParams.rules;

function PatternPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generatePatternPdf} params={params} page={page} />;
}

/** Rows of one picture in a colour pattern; the child colours the last cycles to continue it. */
export const patternColoringGenerator: WorksheetGenerator = Object.freeze({
  code: 'pattern-coloring',
  title: '找规律涂色',
  defaultParams: patternParams.defaults,
  ParamsPanel: PatternPanel,
  Preview: PatternPreview,
  getPageCount: patternPageCountOf,
  generatePdf: generatePatternPdf,
  answerKey: 'withAnswer',
});
