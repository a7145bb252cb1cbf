import { afterEach, describe, expect, it } from 'vitest';
import source from './page-hooks.js?raw';

type Posted = { command: string; args: Record<string, unknown> };

interface Page {
  win: Window & typeof globalThis;
  posted: Posted[];
  lines: { level: string; text: string }[];
}

const frames: HTMLIFrameElement[] = [];

// Each case gets a fresh page (an iframe) with a stand-in for the host's message handlers.
function openPage(options: { host?: boolean; console?: boolean; answer?: unknown } = {}): Page {
  const frame = document.createElement('iframe');
  document.body.append(frame);
  frames.push(frame);
  const win = frame.contentWindow as Window & typeof globalThis;
  const posted: Posted[] = [];
  const lines: { level: string; text: string }[] = [];
  const handlers: Record<string, unknown> = {};
  if (options.host !== false) {
    handlers.paxolune = {
      postMessage: (message: Posted) => {
        posted.push(message);
        return message.command === 'plugin:opener|open_url' && String(message.args.url).includes('refused')
          ? Promise.reject(new Error('plugin:opener|open_url: refused'))
          : Promise.resolve(options.answer ?? null);
      },
    };
  }
  if (options.console) handlers.paxoluneConsole = { postMessage: (line: { level: string; text: string }) => lines.push(line) };
  (win as unknown as { webkit: unknown }).webkit = { messageHandlers: handlers };
  win.document.body.innerHTML = `
    <a id="blank" href="https://example.com/help" target="_blank">help</a>
    <a id="mail" href="mailto:parent@example.com" target="_blank">mail</a>
    <a id="file" href="file:///etc/passwd" target="_blank">file</a>
    <a id="plain" href="https://example.com/plain">plain</a>
    <a id="refused" href="https://example.com/refused" target="_blank">refused</a>`;
  (win as unknown as { eval(code: string): unknown }).eval(source);
  return { win, posted, lines };
}

function click(page: Page, id: string, init: MouseEventInit = {}) {
  const event = new page.win.MouseEvent('click', { bubbles: true, cancelable: true, button: 0, ...init });
  page.win.document.getElementById(id)!.dispatchEvent(event);
  return event;
}

const settle = () => new Promise((r) => setTimeout(r, 0));

afterEach(() => {
  for (const frame of frames.splice(0)) frame.remove();
});

describe('the page script of the desktop host', () => {
  it('answers alert and confirm through the dialog plugin, asynchronously', async () => {
    const page = openPage({ answer: true });
    expect(page.win.alert('保存好了')).toBeUndefined();
    const answer = page.win.confirm('删除这条记录？') as unknown as Promise<boolean>;
    expect(typeof answer.then).toBe('function');
    await expect(answer).resolves.toBe(true);
    expect(page.posted).toEqual([
      { command: 'plugin:dialog|message', args: { message: '保存好了' } },
      { command: 'plugin:dialog|ask', args: { message: '删除这条记录？' } },
    ]);
  });

  it('hands the page’s own print to the host, with beforeprint and afterprint around it', async () => {
    const page = openPage();
    const events: string[] = [];
    page.win.addEventListener('beforeprint', () => events.push(`before:${page.posted.length}`));
    page.win.addEventListener('afterprint', () => events.push(`after:${page.posted.length}`));
    expect(page.win.print()).toBeUndefined();
    expect(events).toEqual(['before:0']);
    await settle();
    await settle();
    expect(events).toEqual(['before:0', 'after:1']);
    expect(page.posted).toEqual([{ command: 'plugin:webview|print', args: {} }]);
  });

  it('opens new-window links and modifier clicks in the default application, for four schemes only', () => {
    const page = openPage();
    expect(click(page, 'blank').defaultPrevented).toBe(true);
    expect(click(page, 'mail').defaultPrevented).toBe(true);
    expect(click(page, 'plain', { ctrlKey: true }).defaultPrevented).toBe(true);
    expect(click(page, 'plain', { shiftKey: true }).defaultPrevented).toBe(true);
    const plain = click(page, 'plain');
    const file = click(page, 'file');
    expect(page.posted).toEqual([
      { command: 'plugin:opener|open_url', args: { url: 'https://example.com/help' } },
      { command: 'plugin:opener|open_url', args: { url: 'mailto:parent@example.com' } },
      { command: 'plugin:opener|open_url', args: { url: 'https://example.com/plain' } },
      { command: 'plugin:opener|open_url', args: { url: 'https://example.com/plain' } },
    ]);
    // Left to the host: an ordinary navigation, and schemes the opener does not take.
    expect(plain.defaultPrevented).toBe(false);
    expect(file.defaultPrevented).toBe(false);
  });

  it('copies the console and uncaught errors to the host when it listens, and reports failed calls there', async () => {
    const page = openPage({ console: true });
    page.win.console.log('generate_pdf', { seed: 7 });
    page.win.console.warn('careful');
    page.win.dispatchEvent(new page.win.ErrorEvent('error', { message: 'boom', filename: 'x.js', lineno: 3, colno: 9 }));
    click(page, 'refused');
    await settle();
    await settle();
    expect(page.lines).toEqual([
      { level: 'log', text: 'generate_pdf {"seed":7}' },
      { level: 'warn', text: 'careful' },
      { level: 'error', text: 'uncaught boom at x.js:3:9' },
      { level: 'error', text: '[page-hooks] plugin:opener|open_url: refused' },
    ]);
  });

  it('leaves the console alone when the host does not listen, and everything alone outside the host', () => {
    const quiet = openPage();
    const original = quiet.win.console.log;
    expect(String(original)).not.toContain('forward');
    const outside = openPage({ host: false });
    expect(String(outside.win.alert)).toContain('[native code]');
    expect(String(outside.win.print)).toContain('[native code]');
    expect(click(outside, 'blank').defaultPrevented).toBe(false);
  });
});
