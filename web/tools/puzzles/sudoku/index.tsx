import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { SudokuPanel } from './SudokuPanel';
import { readSudokuParams, sudokuDefaultParams, sudokuPageCount } from './sudokuParams';

const generateSudokuPdf = lazySheet(() => import('./sudokuPdf'), (sheet) => sheet.generateSudokuPdf);

export { sudokuParamRules } from './sudokuParams';

function SudokuPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateSudokuPdf} params={params} page={page} ratio="210/297" />;
}

/** Children's sudoku: 4 × 4, 6 × 6 or 9 × 9 grids, one, two or four per page, each with one solution. */
export const sudokuGenerator: WorksheetGenerator = Object.freeze({
  code: 'sudoku',
  title: '儿童数独',
  defaultParams: sudokuDefaultParams,
  ParamsPanel: SudokuPanel,
  Preview: SudokuPreview,
  getPageCount: (params: GeneratorParams) => sudokuPageCount(readSudokuParams(params)),
  generatePdf: generateSudokuPdf,
  answerKey: 'withAnswer',
});
