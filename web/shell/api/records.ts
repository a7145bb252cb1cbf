// The records the service hands back, with keys as the client returns them (snake_case).

/** Every reply of the service. `code` 0 is success; for an empty HTTP body it is the HTTP status. */
export interface ApiEnvelope<T = unknown> {
  code: number;
  msg: string;
  data?: T;
  /** Only in the reply of the sign-in verification. */
  token_data?: TokenData;
}

export interface TokenData {
  access_token?: string;
  refresh_token?: string;
  user_id?: number | string;
}

export type TemplateCategory = 'learn' | 'puzzle' | 'craft' | 'card' | 'story' | 'family';

export interface Template {
  id: number;
  code: string;
  title: string;
  description: string;
  category: TemplateCategory | string;
  icon: string;
  /** 0 hidden, 1 available, 2 in development. */
  status: number;
  sort_order: number;
  tags: string[];
}

export interface ChildProfile {
  id: number;
  name: string;
  /** 0 not given, 1 boy, 2 girl. */
  gender: number;
  birthday?: string | null;
  avatar_emoji?: string | null;
  is_default: boolean;
  preferences?: string;
}

export interface HistoryEntry {
  id: number;
  template_code: string;
  template_title: string;
  /** JSON text of the generator parameters used. */
  params: string;
  page_count: number;
  created_at: string;
}

export interface Favorite {
  id: number;
  template_code: string;
  /** JSON text of the parameters when starred. */
  params: string;
  note?: string;
  created_at: string;
}

export interface TopicItem {
  id: number;
  template_code: string;
  caption: string;
  /** JSON text laid over the generator's defaults; may be empty. */
  recommended_params?: string;
}

export interface Topic {
  slug: string;
  title: string;
  subtitle: string;
  description: string;
  theme_color: string;
  cover_emoji: string;
  items: TopicItem[];
}

export interface ListData<T> {
  list?: T[];
}

export interface PagedListData<T> extends ListData<T> {
  total?: number;
}
