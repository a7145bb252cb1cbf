import { execFile, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer as createHttpServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import { createServer as createTcpServer } from 'node:net';
import { userInfo } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { PDFDocument } from 'pdf-lib';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { buildDir, freePort, repoRoot, runToEnd, startHost, topLevelWindows, type RunningHost } from './support/host';
import { focusWindow, pdfPagesWhenWritten, pressInDialog, visibleWindows, xdotool } from './support/dialogs';
import { SETTLE_LIMIT_MS } from '../../web/testing/settle';

const title = '禾萤 · 画少，乐趣多';
const run = promisify(execFile);

/** The file cups-pdf wrote for a job sent after `since`, once it is whole. */
async function printedSince(since: number): Promise<string> {
  const outputFolder = readFileSync('/etc/cups/cups-pdf.conf', 'utf8')
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line.startsWith('Out '))
    .map((line) => line.slice(4).trim().replace('${HOME}', userInfo().homedir).replace('${USER}', userInfo().username))
    .pop()!;
  let output: string | undefined;
  await vi.waitFor(
    () => {
      output = (existsSync(outputFolder) ? readdirSync(outputFolder) : [])
        .map((name) => join(outputFolder, name))
        .find((file) => file.endsWith('.pdf') && statSync(file).mtimeMs >= since - 1000);
      expect(output, `no new file in ${outputFolder}`).toBeDefined();
    },
    { timeout: SETTLE_LIMIT_MS, interval: 100 },
  );
  await pdfPagesWhenWritten(output!);
  return output!;
}

describe('the desktop host', () => {
  let host: RunningHost;

  beforeAll(async () => {
    host = await startHost();
  });

  afterAll(async () => {
    await host?.stop();
  });

  it('opens its window with the exact title and size and serves the front end from the executable alone', async () => {
    expect(topLevelWindows()).toContainEqual({ name: title, width: 1280, height: 820 });
    expect(await host.title()).toBe(title);
    // The window opens paxolune://localhost/index.html; the page's router may then show its home route.
    expect(host.output()).toContain('[window] page loaded paxolune://localhost/index.html');
    expect(await host.url()).toMatch(/^paxolune:\/\/localhost\//);

    const served = await host.evaluate<Record<string, unknown>>(`
      const font = await fetch('/fonts/cjk.ttf');
      const fontBytes = (await font.arrayBuffer()).byteLength;
      const script = document.querySelector('script[type="module"]').src;
      const bundle = await fetch(script);
      const missingFont = await fetch('/fonts/missing.ttf');
      const route = await fetch('/profile');
      return {
        fontStatus: font.status, fontType: font.headers.get('content-type'), fontBytes,
        bundleStatus: bundle.status, bundleType: bundle.headers.get('content-type'),
        missingFontStatus: missingFont.status,
        routeType: route.headers.get('content-type'), routeHasRoot: (await route.text()).includes('id="root"'),
      };`);
    expect(served).toEqual({
      fontStatus: 200,
      fontType: 'font/ttf',
      fontBytes: statSync(join(repoRoot, 'dist/fonts/cjk.ttf')).size,
      bundleStatus: 200,
      bundleType: 'text/javascript; charset=utf-8',
      missingFontStatus: 404,
      routeType: 'text/html; charset=utf-8',
      routeHasRoot: true,
    });
    // The page renders once the stored session has been read from the credential store, which
    // can take a moment on a busy machine.
    await vi.waitFor(
      async () => expect(await host.evaluate<boolean>(`return document.getElementById('root').childElementCount > 0;`)).toBe(true),
      { timeout: SETTLE_LIMIT_MS, interval: 200 },
    );
  });

  it('shows its About panel from the first item of the menu "禾萤"', async () => {
    const main = await focusWindow(`^${title}$`);
    // F10 opens the first menu; keys sent before its grab is in place go to the page instead,
    // so the walk is made again (from a closed menu) until the panel shows.
    const started = Date.now();
    while (!(await visibleWindows('^关于禾萤$')).length) {
      if (Date.now() - started > SETTLE_LIMIT_MS) throw new Error('the About panel did not open from the menu');
      await xdotool('windowfocus', '--sync', main);
      await xdotool('key', 'Escape', 'Escape', 'F10', 'Down', 'Return');
      const pressed = Date.now();
      while (Date.now() - pressed < 5_000 && !(await visibleWindows('^关于禾萤$')).length) {
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    // The panel itself shows the two-line name and the version; its title bar has one line.
    await pressInDialog('^关于禾萤$', 'Escape');
    expect(topLevelWindows().some((w) => w.name.startsWith('关于') || w.name.startsWith('About'))).toBe(false);
  });

  it('never becomes smaller than 1024 × 640', async () => {
    const small = await host.resize(800, 500);
    expect([small.width, small.height]).toEqual([1024, 640]);
    const back = await host.resize(1280, 820);
    expect([back.width, back.height]).toEqual([1280, 820]);
  });

  it('answers native commands and plugin commands through the channel', async () => {
    const device = await host.call<Record<string, string>>('get_device_info');
    expect(device.ok).toBe(true);
    if (device.ok) {
      expect(device.value.device_id).toMatch(/^(px_[0-9a-f]{32}|pxf_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})$/);
      expect(device.value.platform).toBe('linux');
      expect(device.value.os_version).not.toBe('');
    }
    expect(await host.call('plugin:app|version')).toEqual({ ok: true, value: '0.1.8' });
    expect(await host.call('list_printers')).toEqual({
      ok: true,
      value: expect.arrayContaining([{ name: 'PDF', status: 'idle', is_default: true }]),
    });
    const missing = join(host.folders.appCache, 'prints/missing.pdf');
    expect(await host.call('print_pdf_native_dialog', { path: missing })).toEqual({
      ok: false,
      error: `PDFDocument init failed path=${missing}`,
    });
    expect(await host.call('list_printer')).toEqual({ ok: false, error: 'unknown command list_printer' });
    expect(await host.call('print_pdf')).toEqual({
      ok: false,
      error: 'invalid args `path` for command `print_pdf`: command print_pdf missing required key path',
    });
  });

  it('writes bytes POSTed to its scheme into the print folder, and nothing outside the file scope', async () => {
    const prints = join(host.folders.appCache, 'prints');
    expect(await host.call('plugin:fs|mkdir', { path: prints, recursive: true })).toEqual({ ok: true, value: null });
    const post = `
      const [path] = arguments;
      const bytes = new Uint8Array(256).map((_, i) => i);
      const query = new URLSearchParams({ command: 'plugin:fs|write_file', args: JSON.stringify({ path }) });
      const response = await window.webkit.messageHandlers.paxolune.postBytes(String(query), bytes);
      return { status: response.status, text: await response.text() };`;

    const inside = join(prints, 'sheet.pdf');
    expect(await host.evaluate(post, inside)).toEqual({ status: 200, text: 'null' });
    expect([...readFileSync(inside)]).toEqual([...Array(256).keys()]);

    const outside = join(host.folders.home, 'not-allowed.pdf');
    expect(await host.evaluate(post, outside)).toEqual({
      status: 400,
      text: `plugin:fs|write_file: forbidden path: ${outside} (outside the file scope)`,
    });
    const climbing = join(prints, '../../../escaped.pdf');
    expect(((await host.evaluate(post, climbing)) as { status: number }).status).toBe(400);
    expect(existsSync(outside)).toBe(false);
    expect(existsSync(join(host.folders.home, '.cache/escaped.pdf'))).toBe(false);
  });

  it('refuses a command that is not granted and a URL outside the HTTP scope without connecting', async () => {
    expect(await host.call('plugin:shell|execute', { program: 'sh' })).toEqual({
      ok: false,
      error: 'plugin:shell|execute not allowed by the access-control list of window `main`',
    });
    let connections = 0;
    const listener = createTcpServer((socket) => {
      connections++;
      socket.destroy();
    });
    const port = await freePort();
    await new Promise<void>((r) => listener.listen(port, '127.0.0.1', () => r()));
    try {
      const url = `http://127.0.0.1:${port}/api/v1/user/profile`;
      expect(await host.call('plugin:http|fetch', { url })).toEqual({
        ok: false,
        error: `plugin:http|fetch: url not allowed on the configured scope: ${url}`,
      });
      expect(connections).toBe(0);
    } finally {
      listener.close();
    }
  });

  it('reaches the service address through the HTTP plugin and refuses a redirect away from it', async () => {
    const seen: { method?: string; header?: string; body: string }[] = [];
    const answerRequest = (request: IncomingMessage, response: ServerResponse) => {
      let body = '';
      request.on('data', (chunk) => (body += chunk));
      request.on('end', () => {
        seen.push({ method: request.method, header: request.headers['x-refresh-token'] as string, body });
        if (request.url === '/api/slow') return; // never answers
        if (request.url === '/api/redirect') {
          response.writeHead(302, { Location: 'http://127.0.0.1:9/elsewhere' });
          response.end();
          return;
        }
        response.writeHead(200, { 'Content-Type': 'application/json' });
        response.end(JSON.stringify({ code: 0, msg: 'ok', data: { echo: body } }));
      });
    };
    // The HTTP scope admits exactly the service address of this build. Tests that run the
    // stand-in there hold the same lock as this layer; wait for one that did not let go yet.
    let service: Server | undefined;
    const deadline = Date.now() + SETTLE_LIMIT_MS;
    while (!service) {
      const candidate = createHttpServer(answerRequest);
      const bound = await new Promise<boolean>((resolve, reject) => {
        candidate.once('error', (error: NodeJS.ErrnoException) =>
          error.code === 'EADDRINUSE' ? resolve(false) : reject(error),
        );
        candidate.listen(10003, '127.0.0.1', () => resolve(true));
      });
      if (bound) service = candidate;
      else if (Date.now() > deadline) throw new Error('127.0.0.1:10003 stayed busy for 60 s');
      else await new Promise((r) => setTimeout(r, 500));
    }
    try {
      const answer = await host.call<{ status: number; statusText: string; headers: Record<string, string>; body: string }>(
        'plugin:http|fetch',
        {
          url: 'http://127.0.0.1:10003/api/v1/user/info',
          method: 'POST',
          headers: { 'Content-Type': 'application/json', 'x-refresh-token': 'r1' },
          body: '{"a":"禾"}',
          timeoutMs: 60_000,
        },
      );
      expect(answer.ok).toBe(true);
      if (answer.ok) {
        expect(answer.value.status).toBe(200);
        expect(answer.value.statusText).toBe('OK');
        expect(answer.value.headers['content-type']).toBe('application/json');
        expect(JSON.parse(answer.value.body)).toEqual({ code: 0, msg: 'ok', data: { echo: '{"a":"禾"}' } });
      }
      expect(seen[0]).toEqual({ method: 'POST', header: 'r1', body: '{"a":"禾"}' });

      expect(await host.call('plugin:http|fetch', { url: 'http://127.0.0.1:10003/api/slow', timeoutMs: 300 })).toEqual({
        ok: false,
        error: 'plugin:http|fetch: the request timed out after 300 ms',
      });

      const redirected = await host.call('plugin:http|fetch', { url: 'http://127.0.0.1:10003/api/redirect' });
      expect(redirected).toEqual({
        ok: false,
        error: 'plugin:http|fetch: redirect refused: url not allowed on the configured scope: http://127.0.0.1:9/elsewhere',
      });
    } finally {
      service!.closeAllConnections();
      await new Promise((r) => service!.close(r));
    }
  });

  it('prints a two-page PDF through the print dialog, and a cancelled dialog answers cancelled', async () => {
    const doc = await PDFDocument.create();
    doc.addPage([595, 842]).drawText('portrait page', { x: 50, y: 700, size: 30 });
    doc.addPage([842, 595]).drawText('landscape page', { x: 50, y: 500, size: 30 });
    const prints = join(host.folders.appCache, 'prints');
    mkdirSync(prints, { recursive: true });
    const path = join(prints, 'two-pages.pdf');
    writeFileSync(path, await doc.save());

    // The dialog is modal and the call waits for it.
    const cancelled = host.call('print_pdf_native_dialog', { path });
    await pressInDialog('^(Print|打印)$', 'Escape');
    expect(await cancelled).toEqual({ ok: true, value: 'cancelled' });

    const before = Date.now();
    const printed = host.call('print_pdf_native_dialog', { path });
    // The dialog lists the queues as CUPS reports them; the default one, PDF, is then selected.
    await pressInDialog('^(Print|打印)$', 'Return');
    expect(await printed).toEqual({ ok: true, value: 'printed' });

    const output = await printedSince(before);
    const info = spawnSync('pdfinfo', [output!], { encoding: 'utf8' }).stdout;
    expect(info).toMatch(/Pages:\s+2\n/);
    const text = spawnSync('pdftotext', [output!, '-'], { encoding: 'utf8' }).stdout;
    expect(text).toContain('portrait page');
    expect(text).toContain('landscape page');
    rmSync(output!);
  });

  it('prints the page itself through the print dialog when the page calls print', async () => {
    // A cancelled dialog: the page hears beforeprint and afterprint around it, as in a browser.
    await host.evaluate(`
      window.__printEvents = [];
      // Once per page: a second attempt of this test must not hear each event twice.
      if (!window.__printListening) {
        window.__printListening = true;
        addEventListener('beforeprint', () => __printEvents.push('before'));
        addEventListener('afterprint', () => __printEvents.push('after'));
      }
      setTimeout(() => window.print(), 0);
      return null;`);
    await pressInDialog('^(Print|打印)$', 'Escape');
    expect(
      await host.evaluate(`
        while (__printEvents.length < 2) await new Promise((r) => setTimeout(r, 50));
        return __printEvents;`),
    ).toEqual(['before', 'after']);

    await host.evaluate(`
      document.body.insertAdjacentHTML('beforeend', '<p id="e2e-print-marker">page print marker</p>');
      return null;`);
    const before = Date.now();
    const printed = host.call('plugin:webview|print');
    await pressInDialog('^(Print|打印)$', 'Return');
    expect(await printed).toEqual({ ok: true, value: null });
    const output = await printedSince(before);
    expect(spawnSync('pdftotext', [output, '-'], { encoding: 'utf8' }).stdout).toContain('page print marker');
    rmSync(output);
    await host.evaluate(`document.getElementById('e2e-print-marker').remove(); return null;`);
  });

  it('reads no body its page script did not send: every other body is refused, and the host lives on', async () => {
    const prints = join(host.folders.appCache, 'prints');
    expect(await host.call('plugin:fs|mkdir', { path: prints, recursive: true })).toEqual({ ok: true, value: null });
    const target = join(prints, 'hostile.pdf');
    // Bodies a page may send to the scheme by hand: WebKit cannot hand the host a Blob's bytes at
    // all (reading one ends the process), so none of these may be read.
    const hostile = await host.evaluate<Record<string, number | string>>(
      `
      const [path] = arguments;
      const url = 'paxolune://localhost/.paxolune/invoke?' + new URLSearchParams({ command: 'plugin:fs|write_file', args: JSON.stringify({ path }) });
      const octets = { 'Content-Type': 'application/octet-stream' };
      const status = (promise) => promise.then((r) => r.status, (e) => 'failed ' + e);
      return {
        blob: await status(fetch(url, { method: 'POST', headers: octets, body: new Blob([new Uint8Array([1])]) })),
        bytes: await status(fetch(url, { method: 'POST', headers: octets, body: new Uint8Array([1, 2]) })),
        guessed: await status(fetch(url, { method: 'POST', headers: { ...octets, 'X-Paxolune-Token': '0'.repeat(32) }, body: new Uint8Array([1]) })),
        stream: await status(fetch(url, { method: 'POST', headers: octets, duplex: 'half', body: new Blob([new Uint8Array([3])]).stream() })),
        beacon: (() => {
          try {
            return String(navigator.sendBeacon(url, new Blob([new Uint8Array([4])], { type: 'application/octet-stream' })));
          } catch (error) {
            return 'refused ' + error;
          }
        })(),
        blobThroughSender: await window.webkit.messageHandlers.paxolune.postBytes('command=x', new Blob([new Uint8Array([5])])).then(() => 'sent', (e) => 'refused ' + e.message),
      };`,
      target,
    );
    expect(hostile).toMatchObject({ blob: 403, bytes: 403, guessed: 403, blobThroughSender: 'refused postBytes takes a query text and a Uint8Array' });
    expect(hostile.stream).not.toBe(200);
    // The host is alive and answers, and nothing was written.
    expect(await host.call('plugin:app|version')).toEqual({ ok: true, value: '0.1.8' });
    expect(existsSync(target)).toBe(false);
  });

  it('keeps its token from page script that replaces the builtins it uses', async () => {
    const prints = join(host.folders.appCache, 'prints');
    expect(await host.call('plugin:fs|mkdir', { path: prints, recursive: true })).toEqual({ ok: true, value: null });
    const seen = await host.evaluate<string[]>(`
      const seen = [];
      const originals = { call: Function.prototype.call, apply: Function.prototype.apply, fetch: window.fetch };
      // Anything the sender or the handler would look up at call time now reports what it is given.
      Function.prototype.call = function (...args) { seen.push(JSON.stringify(args).slice(0, 200)); return originals.apply.call(this, args[0], args.slice(1)); };
      Function.prototype.apply = function (self, args) { seen.push(JSON.stringify(args ?? []).slice(0, 200)); return Reflect.apply(this, self, args ?? []); };
      window.fetch = function (url, init) { seen.push(JSON.stringify(init && init.headers)); return originals.fetch(url, init); };
      try {
        await window.webkit.messageHandlers.paxolune.postMessage({ command: 'plugin:app|version', args: {} });
        await window.webkit.messageHandlers.paxolune.postBytes('command=plugin%3Afs%7Cmkdir&args=%7B%7D', new Uint8Array([1]));
      } finally {
        Function.prototype.call = originals.call;
        Function.prototype.apply = originals.apply;
        window.fetch = originals.fetch;
      }
      return seen;`);
    const token = /[0-9a-f]{32}/;
    expect(seen.filter((line) => token.test(line))).toEqual([]);
  });

  it('admits a file the user picked in the save dialog for the rest of the run', async () => {
    const picked = join(host.folders.home, 'picked.pdf');
    const post = `
      const [path] = arguments;
      const query = new URLSearchParams({ command: 'plugin:fs|write_file', args: JSON.stringify({ path }) });
      const response = await window.webkit.messageHandlers.paxolune.postBytes(String(query), new Uint8Array([37, 80, 68, 70]));
      return response.status;`;
    expect(await host.evaluate(post, picked)).toBe(400);

    const chosen = host.call('plugin:dialog|save', {
      title: 'e2e save',
      defaultPath: picked,
      filters: [{ name: 'PDF', extensions: ['pdf'] }],
    });
    await pressInDialog('^e2e save$', 'Return');
    expect(await chosen).toEqual({ ok: true, value: picked });

    expect(await host.evaluate(post, picked)).toBe(200);
    expect(readFileSync(picked, 'utf8')).toBe('%PDF');
    expect(await host.evaluate(post, join(host.folders.home, 'picked-other.pdf'))).toBe(400);
  });

  it('keeps a named secret in the credential store', async () => {
    const name = `paxolune.e2e.${process.pid}`;
    expect(await host.call('plugin:keychain|write', { name, value: 'token-禾萤' })).toEqual({ ok: true, value: null });
    expect(await host.call('plugin:keychain|read', { name })).toEqual({ ok: true, value: 'token-禾萤' });
    expect(await host.call('plugin:keychain|delete', { name })).toEqual({ ok: true, value: null });
    expect(await host.call('plugin:keychain|read', { name })).toEqual({ ok: true, value: null });
    expect(host.output()).not.toContain('token-禾萤');
  });

  it('takes calls only from the top frame of its page, never from a nested frame', async () => {
    const prints = join(host.folders.appCache, 'prints');
    expect(await host.call('plugin:fs|mkdir', { path: prints, recursive: true })).toEqual({ ok: true, value: null });
    const fromFrame = `
      const [sandbox, path] = arguments;
      const frame = document.createElement('iframe');
      if (sandbox !== null) frame.setAttribute('sandbox', sandbox);
      // The frame calls through its own handler, with and without a guessed token, and POSTs
      // bytes to the scheme as a page may without asking first; then it tells the top frame.
      frame.srcdoc = '<script>(' + String(async (path) => {
        const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.paxolune;
        const send = (message) => handler
          ? handler.postMessage(message).then((v) => 'answered ' + JSON.stringify(v), (e) => 'refused ' + (e && e.message))
          : Promise.resolve('no handler');
        const calls = [
          await send({ command: 'plugin:app|version', args: {} }),
          await send({ token: '0'.repeat(32), call: { command: 'plugin:app|version', args: {} } }),
        ];
        const query = new URLSearchParams({ command: 'plugin:fs|write_file', args: JSON.stringify({ path }) });
        const post = await fetch('paxolune://localhost/.paxolune/invoke?' + query,
          { method: 'POST', mode: 'no-cors', body: new Uint8Array([1, 2, 3]) }).then(() => 'sent', (e) => 'failed ' + e);
        parent.postMessage({ calls, post }, '*');
      }) + ')(' + JSON.stringify(path) + ')<\\/script>';
      const answer = new Promise((resolve) => {
        window.addEventListener('message', function heard(event) {
          if (event.source !== frame.contentWindow) return;
          window.removeEventListener('message', heard);
          resolve(event.data);
        });
      });
      document.body.appendChild(frame);
      const heard = await answer;
      frame.remove();
      return heard;`;
    for (const sandbox of [null, 'allow-scripts', 'allow-scripts allow-same-origin']) {
      const path = join(prints, `frame-${String(sandbox).replace(/ /g, '-')}.pdf`);
      const heard = await host.evaluate<{ calls: string[]; post: string }>(fromFrame, sandbox, path);
      for (const call of heard.calls) {
        expect(call, `frame sandbox=${sandbox}`).toMatch(/^(refused only the application's own pages may call the host|no handler)$/);
      }
      expect(existsSync(path), `frame sandbox=${sandbox} wrote ${path}`).toBe(false);
    }
    // The top frame itself still calls as before.
    expect(await host.call('plugin:app|version')).toEqual({ ok: true, value: '0.1.8' });
  });

  it('comes with its page script and keeps the page on its own scheme', async () => {
    const hooks = await host.evaluate<Record<string, unknown>>(`
      console.log('e2e console line', { n: 1 });
      return { alert: String(window.alert).includes('plugin:dialog|message'),
               confirm: String(window.confirm).includes('plugin:dialog|ask') };`);
    expect(hooks).toEqual({ alert: true, confirm: true });
    await host.waitForOutput('[page:log] e2e console line {"n":1}');

    await host.evaluate(`location.href = 'https://example.invalid/'; return null;`);
    await host.waitForOutput('[window] navigation refused: https://example.invalid/');
    expect(await host.url()).toMatch(/^paxolune:\/\/localhost\//);
  });
});

describe('a host without a reachable Secret Service', () => {
  it('keeps secrets in memory for the run and says so', async () => {
    const host = await startHost({ env: { DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent/paxolune-bus' } });
    try {
      expect(await host.call('plugin:keychain|write', { name: 'paxolune.access_token', value: 'a1' })).toEqual({
        ok: true,
        value: null,
      });
      expect(await host.call('plugin:keychain|read', { name: 'paxolune.access_token' })).toEqual({ ok: true, value: 'a1' });
      await host.waitForOutput('[keychain] warning: no Secret Service reachable');
      expect(host.output()).not.toContain('a1\n');
    } finally {
      await host.stop();
    }
  });
});

describe('a host whose context fails', () => {
  it('exits with status 101 after one line on standard error', () => {
    const run = runToEnd(join(buildDir, 'tests/paxolune-broken-context'));
    expect(run.status).toBe(101);
    expect(run.stderr).toBe(
      'failed to create the generated application context: version "0.1" is not a semantic version\n',
    );
  });
});
