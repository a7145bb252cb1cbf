// The drawer's three outputs (PDF file, PNG pages, print), each for the sheet itself or for its
// answer version, with their messages and the history record. Only a successful output of the
// sheet itself is written to the history: never the answer version, never a cancelled dialog,
// never a failure.

import type { GenerateOptions, GeneratorParams, WorksheetGenerator } from '../kit/generator';
import { isIncompleteSheet } from '../kit/incompleteSheets';
import { outputFileName, type OutputKind } from './fileNames';
import type { PrintOptions } from './printChain';
import { answerParams, isAnswerVersion } from './sheetParams';

export type { OutputKind } from './fileNames';

export type ToastTone = 'info' | 'warn' | 'error';

/** The part of a service reply the drawer reads. */
export interface ServiceReply {
  code: number;
  msg?: string;
}

export interface HistoryRecord {
  template_code: string;
  template_title: string;
  params: string;
  page_count: number;
}

/** Everything an output reaches outside itself; the drawer passes the real ones, tests fakes. */
export interface OutputServices {
  isDesktop(): boolean;
  nowMs(): number;
  today(): string;
  savePdfWithDialog(bytes: Uint8Array, fileName: string): Promise<boolean>;
  downloadBlob(bytes: Uint8Array, fileName: string): void;
  pdfToImages(
    bytes: Uint8Array,
    options: { scale: number; onProgress?: (page: number, total: number) => void },
  ): Promise<Uint8Array[]>;
  /** `images` may still be rendering; the dialog names `pageCount` pages meanwhile. */
  saveImagesToFolder(images: Uint8Array[] | Promise<Uint8Array[]>, baseName: string, pageCount: number): Promise<string | null>;
  downloadImages(images: Uint8Array[], baseName: string): Promise<void>;
  printPdf(bytes: Uint8Array, fileName: string, options?: PrintOptions): Promise<boolean>;
  createHistory(record: HistoryRecord): Promise<ServiceReply | null>;
  showToast(text: string, tone?: ToastTone): void;
  /** Asks whether a sheet that lacks some of its pictures goes out all the same. */
  confirmIncomplete(kind: OutputKind): Promise<boolean>;
}

/** The parent chose not to take a sheet that lacks pictures: nothing is written or printed. */
class IncompleteSheetDeclined extends Error {
  constructor() {
    super('incomplete sheet declined');
  }
}

/** Where a running output stands, for the drawer to show instead of a bare "处理中…". */
export type OutputProgress = { stage: 'generating' } | { stage: 'rendering'; done: number; total: number };

/** The line the drawer shows for a stage. */
export function progressText(progress: OutputProgress): string {
  return progress.stage === 'generating' ? '正在生成…' : `已渲染 ${progress.done} / ${progress.total} 页`;
}

export interface OutputRequest {
  kind: OutputKind;
  /** The answer version instead of the sheet itself. */
  answer: boolean;
  template: { title: string };
  generator: WorksheetGenerator;
  params: GeneratorParams;
  pageCount: number;
  /** The current child, whose name is stamped on every page; null when there is none. */
  child: { name: string } | null;
  showPersonalization: boolean;
  printOptions?: PrintOptions;
  onProgress?: (progress: OutputProgress) => void;
}

/** Options for `generatePdf`: the child's stamp only when there is a current child. */
export function generationOptions(
  answer: boolean,
  child: { name: string } | null,
  showPersonalization: boolean,
  date: string,
): GenerateOptions {
  if (!child) return { withAnswer: answer };
  return { withAnswer: answer, personalization: { name: child.name, date }, showPersonalization };
}

export function historyRecord(
  code: string,
  title: string,
  params: GeneratorParams,
  pageCount: number,
): HistoryRecord {
  return { template_code: code, template_title: title, params: JSON.stringify(params), page_count: pageCount };
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

const FAILURE_LOG: Record<OutputKind, string> = {
  export: 'export_pdf_failed',
  'export-image': 'export_images_failed',
  print: 'print_failed',
};

const FAILURE_MESSAGE: Record<OutputKind, string> = {
  export: '导出失败：',
  'export-image': '导出图片失败：',
  print: '打印失败：',
};

/** Runs one output to its end; failures become an error message, never an exception. */
export async function runOutput(request: OutputRequest, services: OutputServices): Promise<void> {
  const { kind } = request;
  // Parameters that already ask for the answer version (the history's "打印答案" opens the drawer
  // with them) make an answer version whichever button is pressed: it is named, announced and
  // kept out of the history like one.
  const answer = request.answer || isAnswerVersion(request.generator, request.params);
  const made = { incomplete: false };
  try {
    const done = await produce({ ...request, answer }, services, made);
    // A sheet that came out with a failed picture is not the sheet asked for: nothing to replay.
    if (done && !answer && made.incomplete) console.warn(`[drawer] history_skipped_incomplete code=${request.generator.code}`);
    else if (done && !answer) await reportHistory(request, services);
  } catch (error) {
    console.error(`[drawer] ${FAILURE_LOG[kind]}`, error);
    services.showToast(`${FAILURE_MESSAGE[kind]}${errorText(error)}`, 'error');
  }
}

/**
 * PNG pages: in the desktop host the folder dialog opens at once and the sheet is generated and
 * rendered while the parent chooses; the pages are written once both are done.
 */
async function produceImages(
  request: OutputRequest,
  services: OutputServices,
  generating: Promise<Uint8Array>,
  fileName: string,
  desktop: boolean,
): Promise<boolean> {
  const rendering = generating.then((bytes) => {
    request.onProgress?.({ stage: 'rendering', done: 0, total: request.pageCount });
    return services.pdfToImages(bytes, {
      scale: 3,
      onProgress: (done, total) => request.onProgress?.({ stage: 'rendering', done, total }),
    });
  });
  if (!desktop) {
    await services.downloadImages(await rendering, fileName);
    return true;
  }
  // A dialog the parent cancels leaves the rendering unread: its failure is nobody's to report.
  rendering.catch(() => undefined);
  const folder = await services.saveImagesToFolder(rendering, fileName, request.pageCount);
  if (folder === null) return false;
  const images = await rendering;
  services.showToast(images.length === 1 ? '已保存 1 张图片' : `已保存 ${images.length} 张图片到所选目录`);
  return true;
}

/** Generates and delivers the output; false when the user cancelled a dialog. */
async function produce(request: OutputRequest, services: OutputServices, made: { incomplete: boolean }): Promise<boolean> {
  const { kind, answer, generator, params } = request;
  const code = generator.code;
  const desktop = services.isDesktop();
  // The time in the file name is that of the click, not of the end of generation.
  const fileName = outputFileName(kind, code, answer, services.nowMs());
  switch (kind) {
    case 'export':
      console.info(`[drawer] export_pdf code=${code} answer=${answer}`);
      break;
    case 'export-image':
      console.info(`[drawer] export_images code=${code} answer=${answer}`);
      break;
    case 'print':
      console.info(`[drawer] print code=${code} answer=${answer} isDesktop=${desktop}`);
      break;
  }

  const sheetParams = answer ? answerParams(generator, params) : params;
  const options = generationOptions(answer, request.child, request.showPersonalization, services.today());
  request.onProgress?.({ stage: 'generating' });
  // A sheet that lacks pictures is never handed over as if it were whole: the parent is asked.
  const generating = generator.generatePdf(sheetParams, options).then(async (bytes) => {
    made.incomplete = isIncompleteSheet(bytes);
    if (made.incomplete && !(await services.confirmIncomplete(kind))) throw new IncompleteSheetDeclined();
    return bytes;
  });
  try {
    return await deliver(request, services, generating, fileName, desktop);
  } catch (error) {
    if (!(error instanceof IncompleteSheetDeclined)) throw error;
    console.info(`[drawer] incomplete_declined code=${code}`);
    return false;
  }
}

async function deliver(
  request: OutputRequest,
  services: OutputServices,
  generating: Promise<Uint8Array>,
  fileName: string,
  desktop: boolean,
): Promise<boolean> {
  const { kind, answer, generator } = request;
  const code = generator.code;
  if (kind === 'export-image') return produceImages(request, services, generating, fileName, desktop);
  const bytes = await generating;

  switch (kind) {
    case 'export':
      if (!desktop) {
        services.downloadBlob(bytes, fileName);
        return true;
      }
      return services.savePdfWithDialog(bytes, fileName);

    case 'print': {
      const sent = await services.printPdf(bytes, fileName, request.printOptions);
      if (!sent) {
        console.info(`[drawer] print_cancelled code=${code}`);
        return false;
      }
      services.showToast(answer ? '已发送答案版到打印机' : '已发送到打印机');
      return true;
    }
  }
}

/** Writes the history record; a refusal is logged, a missing reply ignored, neither shown. */
async function reportHistory(request: OutputRequest, services: OutputServices): Promise<void> {
  const record = historyRecord(request.generator.code, request.template.title, request.params, request.pageCount);
  try {
    const reply = await services.createHistory(record);
    if (reply && reply.code !== 0) {
      console.warn(`[drawer] history_report_failed code=${reply.code} msg=${reply.msg ?? ''}`);
    }
  } catch (error) {
    // The service client never throws; should it ever, the sheet is still out.
    console.warn('[drawer] history_report_failed', error);
  }
}
