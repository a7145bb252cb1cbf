import type { GeneratorParams, PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { SpotExtraPanel } from './SpotExtraPanel';
import { spotExtraPageCount } from './spotExtraPage';
import { spotExtraParams } from './spotExtraParams';

const generateSpotExtraPdf = lazySheet(() => import('./spotExtraPdf'), (sheet) => sheet.generateSpotExtraPdf);

function SpotExtraPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateSpotExtraPdf} params={params} page={page} />;
}

/** The same pictures left and right, plus one on the right: circle the extra one. */
export const spotExtraGenerator: WorksheetGenerator = Object.freeze({
  code: 'spot-extra',
  title: '找多的物品',
  defaultParams: spotExtraParams.defaults,
  ParamsPanel: SpotExtraPanel,
  Preview: SpotExtraPreview,
  getPageCount: (params: GeneratorParams) => spotExtraPageCount(spotExtraParams.read(params)),
  generatePdf: generateSpotExtraPdf,
  answerKey: 'withAnswer',
});
