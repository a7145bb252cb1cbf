// What the topic page decides about its items: their parameters, which of them can be made,
// the selection, the page figures and the names of the files it writes.

import { serviceBaseUrl } from '../config';
import type { GeneratorParams, WorksheetGenerator } from '../kit/generator';
import { findGenerator, normalizeParams } from '../tools';
import type { Template, Topic, TopicItem } from '../shell/api/records';
import { parseRecommendedParams } from '../shell/templates/savedParams';
import { safeFileName } from '../workspace/fileNames';

export const TOPIC_FALLBACK_COLOUR = '#FB923C';

export function topicColour(topic: Pick<Topic, 'theme_color'>): string {
  return typeof topic.theme_color === 'string' && topic.theme_color.trim() !== '' ? topic.theme_color : TOPIC_FALLBACK_COLOUR;
}

export function topicItems(topic: Pick<Topic, 'items'> | null): TopicItem[] {
  return topic && Array.isArray(topic.items) ? topic.items : [];
}

/**
 * An item's parameters: the generator's defaults with the topic's recommendation laid over them
 * and brought into the generator's safe range (the recommendation is outside input), without a
 * new seed, so a topic always yields the same sheets. Without a generator, the recommendation
 * as it came, or nothing.
 */
export function topicItemParams(item: TopicItem, generator: WorksheetGenerator | null): GeneratorParams {
  const recommended = parseRecommendedParams(item.recommended_params) ?? {};
  if (!generator) return recommended;
  return normalizeParams(generator.code, recommended) ?? { ...generator.defaultParams };
}

/** One item with everything the page needs about it. */
export interface TopicEntry {
  item: TopicItem;
  template: Template | undefined;
  generator: WorksheetGenerator | null;
  params: GeneratorParams;
  /** A registered generator and a catalogue template of status 1: it may be selected and made. */
  usable: boolean;
}

export function topicEntries(topic: Pick<Topic, 'items'> | null, templates: readonly Template[]): TopicEntry[] {
  return topicItems(topic).map((item) => {
    const generator = findGenerator(item.template_code);
    const template = templates.find((candidate) => candidate.code === item.template_code);
    return {
      item,
      template,
      generator,
      params: topicItemParams(item, generator),
      usable: generator !== null && template !== undefined && template.status === 1,
    };
  });
}

/** The ids selected when a topic opens: every item that can be made. */
export function initialSelection(entries: readonly TopicEntry[]): Set<number> {
  return new Set(entries.filter((entry) => entry.usable).map((entry) => entry.item.id));
}

/**
 * The items an action makes: those that can be made and are selected, in the topic's own order
 * (never the order in which they were ticked). An item that cannot be made never slips in, even
 * when its id is in the set.
 */
export function selectedEntries(entries: readonly TopicEntry[], selection: ReadonlySet<number>): TopicEntry[] {
  return entries.filter((entry) => entry.usable && selection.has(entry.item.id));
}

/** The select-all box: every item that can be made, or none when all of them already are. */
export function toggleAll(entries: readonly TopicEntry[], selection: ReadonlySet<number>): Set<number> {
  const usable = entries.filter((entry) => entry.usable);
  const allSelected = usable.length > 0 && usable.every((entry) => selection.has(entry.item.id));
  return allSelected ? new Set() : new Set(usable.map((entry) => entry.item.id));
}

/** floor(getPageCount) when finite and above 0; else null (a throwing count is logged). */
export function itemPageCount(entry: Pick<TopicEntry, 'generator' | 'params'>): number | null {
  if (!entry.generator) return null;
  try {
    const count = entry.generator.getPageCount(entry.params);
    return Number.isFinite(count) && count > 0 ? Math.floor(count) : null;
  } catch (error) {
    console.warn('[topic-item-card] getPageCount failed', error);
    return null;
  }
}

/** The page count a card shows and pages through: at least 1. */
export function cardPageCount(entry: Pick<TopicEntry, 'generator' | 'params'>): number {
  return itemPageCount(entry) ?? 1;
}

/** The pages of a set of items, counting only readable counts above 0. */
export function totalPages(entries: readonly TopicEntry[]): number {
  return entries.reduce((sum, entry) => sum + (itemPageCount(entry) ?? 0), 0);
}

/** The name an item goes by in messages: its caption, else its template code. */
export function itemName(item: TopicItem): string {
  return item.caption || item.template_code;
}

/** The base of a whole topic's files: its title, else its slug; safe to join to a folder. */
export function topicBaseName(topic: Pick<Topic, 'title' | 'slug'>): string {
  return safeFileName(topic.title || topic.slug);
}

/** The base of one item's files: "<topic>_<caption, else code>"; safe to join to a folder. */
export function itemBaseName(topic: Pick<Topic, 'title' | 'slug'>, item: TopicItem): string {
  return safeFileName(`${topic.title || topic.slug}_${item.caption || item.template_code}`);
}

/** The domain name of the service host, for the footer's brand. */
export function serviceDomain(base: string = serviceBaseUrl): string {
  try {
    return new URL(base).hostname;
  } catch {
    return '';
  }
}

export interface FooterStamp {
  title: string;
  brand: string;
}

export function topicFooter(topic: Pick<Topic, 'title' | 'slug'>, base: string = serviceBaseUrl): FooterStamp {
  const domain = serviceDomain(base);
  return { title: `${topic.title || topic.slug} · 禾萤专题`, brand: domain ? `禾萤 · ${domain}` : '禾萤' };
}
