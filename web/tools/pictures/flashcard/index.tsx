import type { PreviewProps, WorksheetGenerator } from '../../../kit/generator';
import { lazySheet } from '../../../kit/lazySheet';
import { PdfPreview } from '../../../kit/PdfPreview';
import { FlashcardPanel } from './FlashcardPanel';
import { flashcardPageCountOf, flashcardParams } from './flashcardParams';

const generateFlashcardPdf = lazySheet(() => import('./flashcardPdf'), (sheet) => sheet.generateFlashcardPdf);

export const flashcardParamRules = flashcardParams.rules;

function FlashcardPreview({ params, page }: PreviewProps) {
  return <PdfPreview generatePdf={generateFlashcardPdf} params={params} page={page} />;
}

/** Cut-apart learning cards: letters, numbers, shapes, colours and picture decks. */
export const flashcardGenerator: WorksheetGenerator = Object.freeze({
  code: 'flashcard',
  title: '认知闪卡',
  defaultParams: flashcardParams.defaults,
  ParamsPanel: FlashcardPanel,
  Preview: FlashcardPreview,
  getPageCount: flashcardPageCountOf,
  generatePdf: generateFlashcardPdf,
});
