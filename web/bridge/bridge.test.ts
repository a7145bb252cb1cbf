import { afterEach, describe, expect, it, vi } from 'vitest';
import { invoke, isDesktop } from './invoke';
import { getVersion } from './app';
import { appCacheDir, join } from './path';
import { exists, mkdir, writeFile } from './fs';
import { ask, openFolder } from './dialog';
import { httpFetch } from './http';
import { readSecret } from './keychain';

type Posted = { command: string; args: Record<string, unknown> };

function installHost(answer: (message: Posted) => Promise<unknown>) {
  const posted: Posted[] = [];
  const postMessage = vi.fn((message: Posted) => {
    posted.push(message);
    return answer(message);
  });
  (globalThis as { window?: unknown }).window = { webkit: { messageHandlers: { paxolune: { postMessage } } } };
  return posted;
}

afterEach(() => {
  delete (globalThis as { window?: unknown }).window;
  vi.unstubAllGlobals();
});

describe('the page side of the command channel', () => {
  it('rejects with a plain string outside the desktop application', async () => {
    expect(isDesktop()).toBe(false);
    await expect(invoke('list_printers')).rejects.toBe('list_printers: not running inside the desktop application');
    await expect(getVersion()).rejects.toEqual(expect.any(String));
  });

  it('unwraps the host error into the plain message text', async () => {
    installHost(async () => {
      throw new Error('plugin:fs|write_file not allowed');
    });
    await expect(invoke('plugin:fs|write_file', {})).rejects.toBe('plugin:fs|write_file not allowed');
  });

  it('sends each plugin call under its command key with named arguments', async () => {
    const posted = installHost(async (m) => (m.command === 'plugin:fs|exists' ? true : 'x'));
    await getVersion();
    await appCacheDir();
    await join('a', 'b');
    await mkdir('/tmp/x', { recursive: true });
    await exists('/tmp/x');
    await ask('删除？', { title: 't' });
    await openFolder();
    await readSecret('paxolune.access_token');
    await httpFetch('http://127.0.0.1:10003/api', { method: 'POST', body: '{}' });
    expect(posted).toEqual([
      { command: 'plugin:app|version', args: {} },
      { command: 'plugin:path|resolve_directory', args: { directory: 'appCache' } },
      { command: 'plugin:path|join', args: { paths: ['a', 'b'] } },
      { command: 'plugin:fs|mkdir', args: { path: '/tmp/x', recursive: true } },
      { command: 'plugin:fs|exists', args: { path: '/tmp/x' } },
      { command: 'plugin:dialog|ask', args: { message: '删除？', title: 't' } },
      { command: 'plugin:dialog|open', args: { directory: true } },
      { command: 'plugin:keychain|read', args: { name: 'paxolune.access_token' } },
      {
        command: 'plugin:http|fetch',
        args: { url: 'http://127.0.0.1:10003/api', method: 'POST', headers: {}, body: '{}', timeoutMs: null },
      },
    ]);
  });

  it('hands file bytes to the host page script\'s sender and rejects with the host text on refusal', async () => {
    installHost(async () => null);
    const postBytes = vi.fn(async () => new Response('plugin:fs|write_file: forbidden path: /etc/x', { status: 403 }));
    (window as unknown as { webkit: { messageHandlers: { paxolune: Record<string, unknown> } } }).webkit.messageHandlers.paxolune.postBytes = postBytes;
    await expect(writeFile('/etc/x', new Uint8Array([1, 2, 3]))).rejects.toBe(
      'plugin:fs|write_file: forbidden path: /etc/x',
    );
    const [queryText, bytes] = postBytes.mock.calls[0] as unknown as [string, Uint8Array];
    const query = new URLSearchParams(queryText);
    expect(query.get('command')).toBe('plugin:fs|write_file');
    expect(JSON.parse(query.get('args')!)).toEqual({ path: '/etc/x' });
    expect(bytes).toEqual(new Uint8Array([1, 2, 3]));
  });

  it('refuses to write bytes without the host\'s sender', async () => {
    await expect(writeFile('/tmp/x', new Uint8Array([1]))).rejects.toBe('plugin:fs|write_file: not running inside the desktop application');
    installHost(async () => null);
    await expect(writeFile('/tmp/x', new Uint8Array([1]))).rejects.toBe('plugin:fs|write_file: not running inside the desktop application');
  });
});
