// Tells the service which computer the application runs on, and ties it to the signed-in account.
// Silent by design: failures are logged and never shown, and nothing waits for these steps.
import { invoke } from '../../bridge/invoke';
import { postDeviceBind, postDeviceRegister } from '../api/endpoints';

export interface DeviceInfo {
  device_id: string;
  platform: string;
  os_version: string;
}

/** What the host tells about this computer and this application. */
export interface DeviceFacilities {
  deviceInfo: () => Promise<DeviceInfo>;
  appVersion: () => Promise<string>;
}

const hostFacilities: DeviceFacilities = {
  deviceInfo: () => invoke<DeviceInfo>('get_device_info'),
  appVersion: async () => (await import('../../bridge/app')).getVersion(),
};

let facilities = hostFacilities;

const UNKNOWN_VERSION = '0.0.0';

let deviceInfo: DeviceInfo | null = null;
let appVersion: string | null = null;
let registered = false;

/** The device as the host describes it, and the application's version. */
export async function loadDeviceInfo(): Promise<{ info: DeviceInfo; appVersion: string }> {
  if (!deviceInfo) {
    const info = await facilities.deviceInfo();
    console.info('[device] info_loaded id=%s platform=%s os=%s', info.device_id, info.platform, info.os_version);
    deviceInfo = info;
  }
  if (appVersion === null) {
    try {
      appVersion = await facilities.appVersion();
    } catch (error) {
      console.warn('[device] get_app_version_failed err=%o', error);
      appVersion = UNKNOWN_VERSION;
    }
  }
  return { info: deviceInfo, appVersion };
}

export function currentDeviceId(): string | null {
  return deviceInfo?.device_id ?? null;
}

/** One registration attempt; never fails to its caller. */
export async function registerDevice(): Promise<void> {
  let loaded: Awaited<ReturnType<typeof loadDeviceInfo>>;
  try {
    loaded = await loadDeviceInfo();
  } catch (error) {
    console.warn('[device] register_failed err=%o', error);
    return;
  }
  const { info, appVersion: version } = loaded;
  // The platform goes out as the host reports it ("linux" here), so the service sees the truth.
  const reply = await postDeviceRegister({
    device_id: info.device_id,
    platform: info.platform,
    app_version: version,
    os_version: info.os_version,
  });
  if (reply && reply.code === 0) {
    registered = true;
    console.info('[device] registered device_id=%s app=%s os=%s', info.device_id, version, info.os_version);
  } else {
    console.warn('[device] register_failed err=%o', reply);
  }
}

/** Binds this device to the signed-in account, registering it first when that has not succeeded. */
export async function bindDevice(): Promise<void> {
  if (!registered) await registerDevice();
  const deviceId = currentDeviceId();
  if (deviceId === null) {
    console.warn('[device] bind_skip reason=no_device_id');
    return;
  }
  const reply = await postDeviceBind(deviceId);
  if (reply && reply.code === 0) {
    console.info('[device] bound device_id=%s reply=%o', deviceId, reply);
    return;
  }
  if (reply && reply.code === 404) {
    console.warn('[device] bind_404_retry device_id=%s', deviceId);
    registered = false;
    await registerDevice();
    const retry = await postDeviceBind(deviceId);
    if (retry && retry.code === 0) console.info('[device] bound_after_retry device_id=%s', deviceId);
    else console.warn('[device] bind_retry_failed err=%o', retry);
    return;
  }
  console.warn('[device] bind_failed err=%o', reply);
}

/** Starts over as on a fresh page, optionally with other facilities (tests). */
export function resetDeviceState(next: DeviceFacilities = hostFacilities): void {
  facilities = next;
  deviceInfo = null;
  appVersion = null;
  registered = false;
}
