import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { MazePanel } from './MazePanel';
import { mazeDefaultParams, readMazeParams } from './mazeParams';

const generateMazePdf = lazySheet(() => import('./mazePdf'), (sheet) => sheet.generateMazePdf);

export { mazeParamRules } from './mazeParams';

function MazePreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateMazePdf} params={params} page={page} ratio="210/297" />;
}

/** Maze sheets: one big maze, or two or four small ones, per page; the answer shows each route. */
export const mazeGenerator: WorksheetGenerator = Object.freeze({
  code: 'maze',
  title: '趣味迷宫',
  defaultParams: mazeDefaultParams,
  ParamsPanel: MazePanel,
  Preview: MazePreview,
  getPageCount: (params: GeneratorParams) => readMazeParams(params).count,
  generatePdf: generateMazePdf,
  answerKey: 'withSolution',
});
