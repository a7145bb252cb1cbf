// Reading back what a sheet produced: files written (PDF pages, PNG size) and the history records
// the stand-in received.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import type { Standin } from './standin';

export function pdfPages(path: string): number {
  const info = execFileSync('pdfinfo', [path], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  return Number(/Pages:\s+(\d+)/.exec(info)?.[1]);
}

/** Width and height from the PNG header. */
export function pngSize(path: string): [number, number] {
  const png = readFileSync(path);
  return [png.readUInt32BE(16), png.readUInt32BE(20)];
}

interface LoggedRequest {
  method: string;
  path: string;
  body?: unknown;
}

/** The bodies the stand-in received by POST on one path, oldest first. */
export async function servicePosts(standin: Standin, path: string): Promise<Record<string, unknown>[]> {
  const data = (await standin.control('requests')) as { list: LoggedRequest[] };
  return data.list
    .filter((request) => request.method === 'POST' && request.path === path)
    .map((request) => (typeof request.body === 'string' ? JSON.parse(request.body) : request.body) as Record<string, unknown>);
}

/** The history records the stand-in was asked to create, oldest first. */
export function historyWrites(standin: Standin): Promise<Record<string, unknown>[]> {
  return servicePosts(standin, '/api/v1/paxolune/history/create');
}
