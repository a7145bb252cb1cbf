// Build settings of the front end. Both addresses default to the local stand-in service;
// a release build sets VITE_SERVICE_BASE and VITE_CONTENT_BASE at build time.
// The sheet tool (Node) reads the same names from its environment.

function setting(name: 'VITE_SERVICE_BASE' | 'VITE_CONTENT_BASE', fallback: string): string {
  const fromBuild = (import.meta as { env?: Record<string, string | undefined> }).env?.[name];
  const fromProcess = typeof process !== 'undefined' ? process.env?.[name] : undefined;
  return (fromBuild || fromProcess || fallback).replace(/\/+$/, '');
}

/** Base address of the web service (REST under /api/...). */
export const serviceBaseUrl = setting('VITE_SERVICE_BASE', 'http://127.0.0.1:10003');

/** Base address of the content host (pictures under /paxolune/...). */
export const contentBaseUrl = setting('VITE_CONTENT_BASE', 'http://127.0.0.1:10003');
