// Every address the picture catalogue forms is answered by the stand-in's content host.
import http from 'node:http';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { FLASHCARD_IMAGES, FLASHCARD_OUTLINES } from '../../web/catalogue/pictureCatalogue';
import { startStandin, type Standin } from './support/standin';

let standin: Standin;
beforeAll(async () => {
  standin = await startStandin({ port: 0 });
});
afterAll(async () => {
  await standin?.stop();
});

function fetchHead(base: URL, path: string, agent: http.Agent): Promise<{ status: number; type: string; head: Buffer }> {
  return new Promise((resolve, reject) => {
    http
      .get({ host: base.hostname, port: base.port, path, agent }, (reply) => {
        const chunks: Buffer[] = [];
        reply.on('data', (chunk: Buffer) => chunks.push(chunk));
        reply.on('end', () =>
          resolve({ status: reply.statusCode ?? 0, type: String(reply.headers['content-type']), head: Buffer.concat(chunks).subarray(0, 64) }),
        );
      })
      .on('error', reject);
  });
}

it('serves a picture for every catalogue address and an outline for every outline address', async () => {
  const base = new URL(standin.baseUrl);
  const agent = new http.Agent({ keepAlive: true, maxSockets: 6 });
  const asPath = (address: string) => {
    const url = new URL(address);
    return url.pathname + url.search;
  };
  const pictures = [...FLASHCARD_IMAGES.values()].map(asPath);
  const outlines = [...FLASHCARD_OUTLINES.values()].map(asPath);
  expect(pictures.length).toBe(2033);
  expect(outlines.length).toBe(1652);

  const failures: string[] = [];
  await Promise.all([
    ...pictures.map(async (path) => {
      const reply = await fetchHead(base, path, agent);
      if (reply.status !== 200 || reply.type !== 'image/png' || reply.head.readUInt32BE(0) !== 0x89504e47)
        failures.push(`${path}: ${reply.status} ${reply.type}`);
    }),
    ...outlines.map(async (path) => {
      const reply = await fetchHead(base, path, agent);
      if (reply.status !== 200 || reply.type !== 'image/svg+xml' || !reply.head.toString().startsWith('<svg'))
        failures.push(`${path}: ${reply.status} ${reply.type}`);
    }),
  ]);
  agent.destroy();
  expect(failures).toEqual([]);
});
