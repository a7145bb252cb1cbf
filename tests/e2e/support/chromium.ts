// Debian's Chromium and the switches every run of it takes here: the browser tests, the
// end-to-end tests and the benches all start it the same way (no browser is ever downloaded).
export const chromiumPath = '/usr/bin/chromium';

export const chromiumArgs = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];
