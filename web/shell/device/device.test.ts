import { beforeEach, describe, expect, it, vi } from 'vitest';
import { replaceTransport } from '../api/client';
import { ok, reply, scriptedService, type SentRequest } from '../../testing/fakeTransport';
import { bindDevice, currentDeviceId, registerDevice, resetDeviceState, type DeviceInfo } from './device';

const REGISTER = '/api/v1/paxolune/device/register';
const BIND = '/api/v1/paxolune/device/bind';
const LINUX: DeviceInfo = { device_id: 'dev-1', platform: 'linux', os_version: 'Debian GNU/Linux 12 (bookworm)' };

function host(info: DeviceInfo | null = LINUX, version: string | null = '0.1.0') {
  return {
    deviceInfo: vi.fn(async () => {
      if (!info) throw 'get_device_info: not running inside the desktop application';
      return info;
    }),
    appVersion: vi.fn(async () => {
      if (version === null) throw 'no version';
      return version;
    }),
  };
}

const paths = (sent: SentRequest[]) => sent.map((r) => r.path);

beforeEach(() => {
  vi.restoreAllMocks();
  for (const level of ['info', 'warn', 'error'] as const) vi.spyOn(console, level).mockImplementation(() => undefined);
});

describe('device registration', () => {
  it('registers with the platform exactly as the host reports it', async () => {
    resetDeviceState(host());
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    await registerDevice();
    expect(service.sent[0].path).toBe(REGISTER);
    expect(service.sent[0].body).toBe(
      '{"device_id":"dev-1","platform":"linux","app_version":"0.1.0","os_version":"Debian GNU/Linux 12 (bookworm)"}',
    );
  });

  it('sends "0.0.0" when the version cannot be read', async () => {
    resetDeviceState(host(LINUX, null));
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    await registerDevice();
    expect(service.sent[0].json).toMatchObject({ app_version: '0.0.0' });
    expect(console.warn).toHaveBeenCalledWith('[device] get_app_version_failed err=%o', 'no version');
  });

  it('a start with a session registers, then binds; a second bind does not register again', async () => {
    resetDeviceState(host());
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    await registerDevice();
    await bindDevice();
    await bindDevice();
    expect(paths(service.sent)).toEqual([REGISTER, BIND, BIND]);
    expect(service.sent[1].json).toEqual({ device_id: 'dev-1' });
  });

  it('a bind after a failed registration registers first', async () => {
    resetDeviceState(host());
    let registerAnswers = 0;
    const service = scriptedService((r) => (r.path === REGISTER && registerAnswers++ === 0 ? reply(502, 'x') : ok()));
    replaceTransport(service.transport);
    await registerDevice();
    await bindDevice();
    expect(paths(service.sent)).toEqual([REGISTER, REGISTER, BIND]);
  });

  it('a bind answered 404 registers and binds once more, never a third time', async () => {
    resetDeviceState(host());
    const service = scriptedService((r) => (r.path === BIND ? reply(200, { code: 404, msg: 'unknown device' }) : ok()));
    replaceTransport(service.transport);
    await registerDevice();
    await bindDevice();
    expect(paths(service.sent)).toEqual([REGISTER, BIND, REGISTER, BIND]);
    expect(console.warn).toHaveBeenCalledWith('[device] bind_retry_failed err=%o', expect.objectContaining({ code: 404 }));
  });

  it('outside the desktop host nothing is sent and nothing fails', async () => {
    resetDeviceState(host(null));
    const service = scriptedService(() => ok());
    replaceTransport(service.transport);
    await registerDevice();
    await bindDevice();
    expect(service.sent).toEqual([]);
    expect(currentDeviceId()).toBeNull();
    expect(console.warn).toHaveBeenCalledWith('[device] bind_skip reason=no_device_id');
  });

  it('asks the host again after a failed identification', async () => {
    const facilities = host();
    facilities.deviceInfo.mockRejectedValueOnce('busy');
    resetDeviceState(facilities);
    replaceTransport(scriptedService(() => ok()).transport);
    await registerDevice();
    await registerDevice();
    expect(facilities.deviceInfo).toHaveBeenCalledTimes(2);
    expect(currentDeviceId()).toBe('dev-1');
  });
});
