import { create } from 'zustand';
import { listTemplates } from '../api/endpoints';
import type { Template } from '../api/records';
import { categoryLabel } from './categories';

/** The catalogue is the same for every account; a loaded list stays fresh this long. */
export const TEMPLATE_TTL_MS = 300_000;
export const SEARCH_LIMIT = 8;

export interface SearchHit {
  template: Template;
  /** 1 to 8: title 3, tags 2, category label 2, description 1. */
  score: number;
  matchedField: 'title' | 'tags' | 'category' | 'description';
}

export interface TemplateStore {
  templates: Template[];
  loaded: boolean;
  loadedAt: number;
  loading: boolean;
  refresh: () => Promise<void>;
  search: (query: string, options?: { includeWip?: boolean }) => SearchHit[];
}

function lower(value: unknown): string {
  return typeof value === 'string' ? value.toLowerCase() : '';
}

function scoreTemplate(template: Template, q: string): Omit<SearchHit, 'template'> {
  let score = 0;
  let matchedField: SearchHit['matchedField'] = 'description';
  if (lower(template.title).includes(q)) {
    score += 3;
    matchedField = 'title';
  }
  const tags = Array.isArray(template.tags) ? template.tags : [];
  if (tags.some((tag) => lower(tag).includes(q))) {
    score += 2;
    if (matchedField === 'description') matchedField = 'tags';
  }
  if (lower(categoryLabel(template.category)).includes(q)) {
    score += 2;
    if (matchedField === 'description') matchedField = 'category';
  }
  if (lower(template.description).includes(q)) score += 1;
  return { score, matchedField };
}

/**
 * Ranks the stored templates against a query: plain substring matching on the title, the tags,
 * the category's Chinese label and the description. Hidden templates never show; templates in
 * development only when asked for.
 */
export function searchTemplates(templates: readonly Template[], query: string, includeWip = false): SearchHit[] {
  const q = query.trim().toLowerCase();
  if (!q) return [];
  const hits: (SearchHit & { at: number })[] = [];
  templates.forEach((template, at) => {
    if (template.status === 0) return;
    if (template.status !== 1 && !includeWip) return;
    const { score, matchedField } = scoreTemplate(template, q);
    if (score > 0) hits.push({ template, score, matchedField, at });
  });
  const order = (t: Template) => (typeof t.sort_order === 'number' ? t.sort_order : Number(t.sort_order) || 0);
  hits.sort((a, b) => b.score - a.score || order(a.template) - order(b.template) || a.at - b.at);
  return hits.slice(0, SEARCH_LIMIT).map(({ template, score, matchedField }) => ({ template, score, matchedField }));
}

/** The shared catalogue of sheet templates, loaded from the service and kept 5 minutes. */
export const useTemplateStore = create<TemplateStore>()((set, get) => ({
  templates: [],
  loaded: false,
  loadedAt: 0,
  loading: false,

  refresh: async () => {
    const { loaded, loadedAt, loading } = get();
    if (loading || (loaded && Date.now() - loadedAt < TEMPLATE_TTL_MS)) return;
    set({ loading: true });
    try {
      const reply = await listTemplates();
      if (reply && reply.code === 0 && reply.data) {
        const templates = Array.isArray(reply.data.list) ? reply.data.list : [];
        set({ templates, loaded: true, loadedAt: Date.now(), loading: false });
        console.info(`[template-store] refreshed count=${templates.length}`);
      } else {
        console.warn(`[template-store] refresh_failed code=${reply?.code} msg=${reply?.msg}`);
        set({ loading: false });
      }
    } catch (error) {
      console.warn('[template-store] refresh_error err=', error);
      set({ loading: false });
    }
  },

  search: (query, options) => searchTemplates(get().templates, query, options?.includeWip ?? false),
}));

/** Resolves once the template store is not loading (a load started elsewhere included). */
export function catalogueSettled(): Promise<void> {
  return new Promise((resolve) => {
    if (!useTemplateStore.getState().loading) return resolve();
    const stop = useTemplateStore.subscribe((state) => {
      if (!state.loading) {
        stop();
        resolve();
      }
    });
  });
}
