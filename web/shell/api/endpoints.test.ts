import { beforeEach, describe, expect, it, vi } from 'vitest';
import { refreshTokens, sendEmailCode, verifyEmailCode } from '../session/auth';
import { ok, scriptedService } from '../../testing/fakeTransport';
import { replaceTransport, setAuthHandlers } from './client';
import {
  addFavorite,
  createChild,
  createHistory,
  deleteChild,
  deleteHistory,
  getActiveTopic,
  getTopic,
  listChildren,
  listFavorites,
  listHistory,
  listTemplates,
  postDeviceBind,
  postDeviceRegister,
  removeFavorite,
  updateChild,
} from './endpoints';
import { loadTokenStore, saveTokens } from './tokenStore';

beforeEach(async () => {
  await loadTokenStore(null);
  await saveTokens('A', 'R');
  setAuthHandlers({});
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

// Every wrapper with its method, its path and query, and its body as sent: the body text pins the
// order of the keys, and a missing birthday must leave its key out altogether.
describe('endpoint wrappers', () => {
  it.each([
    ['listChildren', () => listChildren(), 'GET', '/api/v1/paxolune/child/list', undefined],
    [
      'createChild',
      () => createChild({ name: '米粒', gender: 2, birthday: '2021-03-04', avatar_emoji: '🐼' }),
      'POST',
      '/api/v1/paxolune/child/create',
      '{"name":"米粒","gender":2,"birthday":"2021-03-04","avatar_emoji":"🐼","is_default":true,"preferences":"{}"}',
    ],
    [
      'createChild without a birthday',
      () => createChild({ name: '米粒', gender: 0, birthday: '', avatar_emoji: '🐰' }),
      'POST',
      '/api/v1/paxolune/child/create',
      '{"name":"米粒","gender":0,"avatar_emoji":"🐰","is_default":true,"preferences":"{}"}',
    ],
    [
      'updateChild',
      () => updateChild(7, { name: '小米粒', gender: 1, birthday: '2020-01-02', avatar_emoji: '🐱' }),
      'POST',
      '/api/v1/paxolune/child/update',
      '{"id":7,"name":"小米粒","gender":1,"birthday":"2020-01-02","avatar_emoji":"🐱"}',
    ],
    [
      'updateChild without a birthday',
      () => updateChild(7, { name: '小米粒', gender: 1, birthday: null, avatar_emoji: '🐱' }),
      'POST',
      '/api/v1/paxolune/child/update',
      '{"id":7,"name":"小米粒","gender":1,"avatar_emoji":"🐱"}',
    ],
    ['deleteChild', () => deleteChild(7), 'POST', '/api/v1/paxolune/child/delete', '{"id":7}'],
    ['listTemplates', () => listTemplates(), 'GET', '/api/v1/paxolune/template/list', undefined],
    [
      'listTemplates of a category and status',
      () => listTemplates('craft', 1),
      'GET',
      '/api/v1/paxolune/template/list?category=craft&status=1',
      undefined,
    ],
    ['listHistory', () => listHistory(1, 5), 'GET', '/api/v1/paxolune/history/list?page=1&page_size=5', undefined],
    [
      'createHistory',
      () => createHistory({ template_code: 'maze', template_title: '迷宫', params: '{"seed":3}', page_count: 2 }),
      'POST',
      '/api/v1/paxolune/history/create',
      '{"template_code":"maze","template_title":"迷宫","params":"{\\"seed\\":3}","page_count":2}',
    ],
    ['deleteHistory', () => deleteHistory(4), 'POST', '/api/v1/paxolune/history/delete', '{"id":4}'],
    ['listFavorites', () => listFavorites(), 'GET', '/api/v1/paxolune/favorite/list', undefined],
    [
      'addFavorite',
      () => addFavorite({ template_code: 'sudoku', params: '{}' }),
      'POST',
      '/api/v1/paxolune/favorite/add',
      '{"template_code":"sudoku","params":"{}"}',
    ],
    [
      'removeFavorite',
      () => removeFavorite('sudoku'),
      'POST',
      '/api/v1/paxolune/favorite/remove',
      '{"template_code":"sudoku"}',
    ],
    ['getActiveTopic', () => getActiveTopic(), 'GET', '/api/v1/paxolune/topic/active', undefined],
    ['getTopic', () => getTopic('winter'), 'GET', '/api/v1/paxolune/topic/get?slug=winter', undefined],
    [
      'postDeviceRegister',
      () => postDeviceRegister({ device_id: 'd1', platform: 'linux', app_version: '1.2.3', os_version: 'Debian 12' }),
      'POST',
      '/api/v1/paxolune/device/register',
      '{"device_id":"d1","platform":"linux","app_version":"1.2.3","os_version":"Debian 12"}',
    ],
    ['postDeviceBind', () => postDeviceBind('d1'), 'POST', '/api/v1/paxolune/device/bind', '{"device_id":"d1"}'],
    [
      'sendEmailCode',
      () => sendEmailCode('a@b.cn'),
      'POST',
      '/api/v1/user/send-code',
      '{"application_id":5,"type":"email","account":"a@b.cn"}',
    ],
    [
      'verifyEmailCode',
      () => verifyEmailCode('a@b.cn', '123456'),
      'POST',
      '/api/v1/user/verify-register',
      '{"application_id":5,"type":"email","account":"a@b.cn","verify_code":"123456"}',
    ],
    [
      'refreshTokens',
      () => refreshTokens(),
      'POST',
      '/api/api-vemo/v1/user/refresh-token',
      '{"refresh_token":"R"}',
    ],
  ])('%s', async (_name, call, method, path, body) => {
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    await call();
    expect(service.sent).toHaveLength(1);
    expect({ method: service.sent[0].method, path: service.sent[0].path, body: service.sent[0].body }).toEqual({
      method,
      path,
      body,
    });
  });
});
