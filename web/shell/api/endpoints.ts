// One thin wrapper per service endpoint. Query and body keys are listed in the order the service
// documents them; unset query values are not sent.
import { apiGet, apiPost } from './client';
import type { ChildProfile, Favorite, HistoryEntry, ListData, PagedListData, Template, Topic } from './records';

export interface ChildFields {
  name: string;
  gender: number;
  birthday?: string | null;
  avatar_emoji: string;
}

/** Leaves the birthday out when the field is empty. */
function childBody(fields: ChildFields): Record<string, unknown> {
  const body: Record<string, unknown> = { name: fields.name, gender: fields.gender };
  if (fields.birthday) body.birthday = fields.birthday;
  body.avatar_emoji = fields.avatar_emoji;
  return body;
}

export function listChildren() {
  return apiGet<ListData<ChildProfile>>('/api/v1/paxolune/child/list');
}

export function createChild(fields: ChildFields) {
  return apiPost<ChildProfile>('/api/v1/paxolune/child/create', {
    ...childBody(fields),
    is_default: true,
    preferences: '{}',
  });
}

export function updateChild(id: number, fields: ChildFields) {
  return apiPost<ChildProfile>('/api/v1/paxolune/child/update', { id, ...childBody(fields) });
}

export function deleteChild(id: number) {
  return apiPost('/api/v1/paxolune/child/delete', { id });
}

export function listTemplates(category?: string, status?: number) {
  return apiGet<ListData<Template>>('/api/v1/paxolune/template/list', { category, status });
}

export function listHistory(page = 1, pageSize = 20, childId?: number) {
  return apiGet<PagedListData<HistoryEntry>>('/api/v1/paxolune/history/list', {
    page,
    page_size: pageSize,
    child_id: childId,
  });
}

export interface NewHistoryEntry {
  template_code: string;
  template_title: string;
  /** JSON text of the parameters used. */
  params: string;
  page_count: number;
}

export function createHistory(entry: NewHistoryEntry) {
  return apiPost('/api/v1/paxolune/history/create', {
    template_code: entry.template_code,
    template_title: entry.template_title,
    params: entry.params,
    page_count: entry.page_count,
  });
}

export function deleteHistory(id: number) {
  return apiPost('/api/v1/paxolune/history/delete', { id });
}

export function listFavorites() {
  return apiGet<ListData<Favorite>>('/api/v1/paxolune/favorite/list');
}

export interface NewFavorite {
  template_code: string;
  /** JSON text of the parameters when starred. */
  params: string;
}

export function addFavorite(fav: NewFavorite) {
  return apiPost('/api/v1/paxolune/favorite/add', { template_code: fav.template_code, params: fav.params });
}

export function removeFavorite(templateCode: string) {
  return apiPost('/api/v1/paxolune/favorite/remove', { template_code: templateCode });
}

/** The topic shown on the home page; `data` is empty when none is active. */
export function getActiveTopic() {
  return apiGet<Topic | null>('/api/v1/paxolune/topic/active');
}

export function getTopic(slug: string) {
  return apiGet<Topic>('/api/v1/paxolune/topic/get', { slug });
}

export interface DeviceRegistration {
  device_id: string;
  platform: string;
  app_version: string;
  os_version: string;
}

export function postDeviceRegister(body: DeviceRegistration) {
  return apiPost('/api/v1/paxolune/device/register', {
    device_id: body.device_id,
    platform: body.platform,
    app_version: body.app_version,
    os_version: body.os_version,
  });
}

export function postDeviceBind(deviceId: string) {
  return apiPost('/api/v1/paxolune/device/bind', { device_id: deviceId });
}
