// @ts-check
// Comes with every page the desktop host shows (injected at document start, top frame only).
// alert and confirm become the host's native dialogs, which answer asynchronously (confirm
// returns a promise of the answer); the page's own print goes to the host's print dialog; links
// meant for a new window, or clicked with a modifier key, open in the default application. When the host listens for it (development and tests), the
// console and uncaught errors are copied to the host's standard output.
(function installPageHooks(global) {
  const handlers = global.webkit && global.webkit.messageHandlers;
  const host = handlers && handlers.paxolune;
  if (!host || global.__paxolunePageHooks) return;
  global.__paxolunePageHooks = true;

  /** @param {string} command @param {Record<string, unknown>} args */
  function invoke(command, args) {
    return host.postMessage({ command, args }).catch((/** @type {any} */ error) => {
      // The host's refusal arrives as an Error; the page is given its plain text.
      throw error && typeof error.message === 'string' ? error.message : String(error);
    });
  }

  const consoleChannel = handlers.paxoluneConsole;
  /** @param {string} level @param {unknown[]} parts */
  function forward(level, parts) {
    if (!consoleChannel) return;
    const text = parts
      .map((part) => {
        if (typeof part === 'string') return part;
        if (part instanceof Error) return `${part.name}: ${part.message}`;
        try {
          return JSON.stringify(part);
        } catch {
          return String(part);
        }
      })
      .join(' ');
    try {
      consoleChannel.postMessage({ level, text });
    } catch {
      // The host stopped listening; the page goes on without the copy.
    }
  }

  /** @param {unknown} error */
  function reportFailure(error) {
    forward('error', ['[page-hooks]', error]);
  }

  global.alert = function alert(message) {
    invoke('plugin:dialog|message', { message: String(message ?? '') }).catch(reportFailure);
  };
  // @ts-expect-error: the host answers asynchronously, so confirm resolves to the answer.
  global.confirm = function confirm(message) {
    return invoke('plugin:dialog|ask', { message: String(message ?? '') });
  };

  // The page hears beforeprint and afterprint around the host's print as it would in a browser,
  // so whatever it shows only for printing stays until the print has been handed over.
  global.print = function print() {
    global.dispatchEvent(new Event('beforeprint'));
    invoke('plugin:webview|print', {})
      .catch(reportFailure)
      .finally(() => global.dispatchEvent(new Event('afterprint')));
  };

  const externalSchemes = ['http:', 'https:', 'mailto:', 'tel:'];

  /** @param {MouseEvent} event */
  function onClick(event) {
    if (event.defaultPrevented || (event.button !== 0 && event.button !== 1)) return;
    const target = event.target instanceof Element ? event.target.closest('a[href]') : null;
    if (!(target instanceof HTMLAnchorElement)) return;
    const modified = event.ctrlKey || event.metaKey || event.shiftKey || event.button === 1;
    if (target.target !== '_blank' && !modified) return;
    let url;
    try {
      url = new URL(target.href, global.location.href);
    } catch {
      return;
    }
    if (!externalSchemes.includes(url.protocol)) return;
    event.preventDefault();
    invoke('plugin:opener|open_url', { url: url.href }).catch(reportFailure);
  }
  global.document.addEventListener('click', onClick, true);
  global.document.addEventListener('auxclick', onClick, true);

  if (consoleChannel) {
    for (const level of /** @type {const} */ (['log', 'info', 'warn', 'error', 'debug'])) {
      const original = global.console[level].bind(global.console);
      global.console[level] = (...parts) => {
        forward(level, parts);
        original(...parts);
      };
    }
    global.addEventListener('error', (event) => {
      forward('error', [`uncaught ${event.message} at ${event.filename}:${event.lineno}:${event.colno}`]);
    });
    global.addEventListener('unhandledrejection', (event) => {
      forward('error', ['unhandled rejection', event.reason]);
    });
  }
})(/** @type {any} */ (window));
