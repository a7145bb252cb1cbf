// The topic page's outputs: the selected items as one document (exported or printed once), or
// one item alone. Every document carries the topic's footer; none writes a history record.
// The output itself is the workspace's export and print chain, reached through `services` so
// tests can stand in for the host.

import type { GenerateOptions } from '../kit/generator';
import type { ExportFormat } from '../workspace/exportFormat';
import type { PrintOptions } from '../workspace/printChain';
import { itemBaseName, itemName, topicBaseName, topicFooter, type FooterStamp, type TopicEntry } from './topic';
import type { Topic } from '../shell/api/records';

export type TopicOutputKind = 'export' | 'print';

/** Merging and stamping need the PDF engine, which is loaded with the first sheet, not at start. */
const loadBulkTools = () => import('./pdfBulkTools');

export interface TopicOutputServices {
  exportPdf(bytes: Uint8Array, fileName: string): Promise<boolean>;
  pdfToImages(bytes: Uint8Array, options: { scale: number }): Promise<Uint8Array[]>;
  exportImages(images: Uint8Array[], baseName: string): Promise<boolean>;
  printPdf(bytes: Uint8Array, fileName: string, options?: PrintOptions): Promise<boolean>;
  showToast(text: string, tone: 'info' | 'warn' | 'error'): void;
  /** Defaults to the real footer stamp; tests may look at the document before it. */
  stampFooter?: (bytes: Uint8Array, stamp: FooterStamp) => Promise<Uint8Array>;
}

export interface TopicOutputRequest {
  kind: TopicOutputKind;
  topic: Pick<Topic, 'slug' | 'title'>;
  format: ExportFormat;
  options: GenerateOptions;
  printOptions?: PrintOptions;
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

const FAILED: Record<TopicOutputKind, string> = { export: '导出失败：', print: '打印失败：' };
const SKIPPED: Record<TopicOutputKind, string> = { export: '已导出', print: '已打印' };

async function deliver(
  request: TopicOutputRequest,
  bytes: Uint8Array,
  baseName: string,
  services: TopicOutputServices,
): Promise<boolean> {
  if (request.kind === 'print') return services.printPdf(bytes, `${baseName}.pdf`, request.printOptions);
  if (request.format === 'image') {
    const images = await services.pdfToImages(bytes, { scale: 3 });
    return services.exportImages(images, baseName);
  }
  return services.exportPdf(bytes, `${baseName}.pdf`);
}

/**
 * Makes every selected item at once, merges the ones that came out in topic order, stamps the
 * footer and sends the one document down the export or print chain. Failures of single items
 * are skipped and counted; nothing is written when none came out.
 */
export async function runBulkOutput(
  request: TopicOutputRequest,
  selected: readonly TopicEntry[],
  services: TopicOutputServices,
): Promise<void> {
  const { kind, topic } = request;
  console.info(`[topic] bulk_${kind} slug=${topic.slug} count=${selected.length}`);
  try {
    const settled = await Promise.allSettled(
      selected.map(async (entry) => {
        if (!entry.generator) throw new Error(`no generator for ${entry.item.template_code}`);
        return entry.generator.generatePdf(entry.params, request.options);
      }),
    );
    const documents: Uint8Array[] = [];
    const failed: string[] = [];
    settled.forEach((outcome, at) => {
      if (outcome.status === 'fulfilled') {
        documents.push(outcome.value);
      } else {
        const { item } = selected[at];
        console.warn('[topic] bulk_item_failed', item.caption, outcome.reason);
        failed.push(itemName(item));
      }
    });
    if (documents.length === 0) {
      services.showToast(`生成全部失败：${failed.slice(0, 3).join(', ')}`, 'error');
      return;
    }
    const { mergePdfs, stampTopicFooter } = await loadBulkTools();
    const stamp = services.stampFooter ?? stampTopicFooter;
    const merged = await stamp(await mergePdfs(documents), topicFooter(topic));
    const done = await deliver(request, merged, topicBaseName(topic), services);
    if (!done) return;
    if (failed.length > 0) services.showToast(`${SKIPPED[kind]}，${failed.length} 项失败已跳过`, 'warn');
  } catch (error) {
    console.error(`[topic] bulk_${kind}_failed`, error);
    services.showToast(`${FAILED[kind]}${errorText(error)}`, 'error');
  }
}

/** One item alone, with the same options and footer, under "<topic>_<item>". */
export async function runSingleOutput(
  request: TopicOutputRequest,
  entry: TopicEntry,
  services: TopicOutputServices,
): Promise<void> {
  const { kind, topic } = request;
  console.info(`[topic] single_${kind} slug=${topic.slug} code=${entry.item.template_code}`);
  try {
    if (!entry.generator) throw new Error(`no generator for ${entry.item.template_code}`);
    const stamp = services.stampFooter ?? (await loadBulkTools()).stampTopicFooter;
    const bytes = await stamp(await entry.generator.generatePdf(entry.params, request.options), topicFooter(topic));
    await deliver(request, bytes, itemBaseName(topic, entry.item), services);
  } catch (error) {
    console.error(`[topic] single_${kind}_failed`, error);
    services.showToast(`${FAILED[kind]}${errorText(error)}`, 'error');
  }
}
