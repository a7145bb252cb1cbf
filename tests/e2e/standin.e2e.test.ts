// The stand-in as the other end-to-end tests use it: started by the launcher, answering a page's
// cross-origin requests, and driven through its test controls.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startStandin, type Standin } from './support/standin';

let standin: Standin;

beforeAll(async () => {
  // Any free port: this file checks the stand-in itself and needs no application that admits only 10003.
  standin = await startStandin({ port: 0 });
});

afterAll(async () => {
  await standin?.stop();
});

async function post(path: string, body: unknown, token?: string) {
  const headers: Record<string, string> = { 'Content-Type': 'application/json', Origin: 'http://127.0.0.1:4173' };
  if (token) headers.Authorization = `Bearer ${token}`;
  const reply = await fetch(`${standin.baseUrl}${path}`, { method: 'POST', headers, body: JSON.stringify(body) });
  return { status: reply.status, headers: reply.headers, envelope: (await reply.json()) as Record<string, any> };
}

describe('stand-in launcher', () => {
  it('signs in with the fixed code and answers a loopback page with CORS headers', async () => {
    const email = 'e2e@example.com';
    const sent = await post('/api/v1/user/send-code', { application_id: 5, type: 'email', account: email });
    expect(sent.envelope.code).toBe(0);
    expect(sent.headers.get('access-control-allow-origin')).toBe('http://127.0.0.1:4173');
    const printed = await standin.waitForOutput(/sign-in code for e2e@example\.com: (\d{6})/);
    expect(printed).toBe(standin.signInCode);

    const verified = await post('/api/v1/user/verify-register', {
      application_id: 5,
      type: 'email',
      account: email,
      verify_code: printed,
    });
    expect(verified.envelope.code, standin.output()).toBe(0);
    const token = verified.envelope.token_data.access_token as string;

    const created = await post('/api/v1/paxolune/history/create',
      { template_code: 'arithmetic', template_title: '口算练习', params: '{"seed":7}', page_count: 5 }, token);
    expect(created.envelope.code).toBe(0);

    await standin.control('expire-tokens');
    const expired = await post('/api/v1/paxolune/history/create',
      { template_code: 'arithmetic', template_title: '口算练习', params: '{}', page_count: 1 }, token);
    expect(expired.status).toBe(401);

    const requests = (await standin.control('requests')) as {
      list: { method: string; path: string; status: number; body: Record<string, unknown> }[];
    };
    const posts = requests.list.filter((r) => r.method === 'POST');
    expect(posts.map((r) => r.status)).toEqual([200, 200, 200, 401]);
    expect(posts[1].body.verify_code).toBe('<hidden>');
  });

  it('serves pictures to a page on our own scheme', async () => {
    const reply = await fetch(`${standin.baseUrl}/paxolune/flashcard/wild-animals/zebra.png?v=20260607`, {
      headers: { Origin: 'paxolune://localhost' },
    });
    expect(reply.status).toBe(200);
    expect(reply.headers.get('content-type')).toBe('image/png');
    expect(reply.headers.get('access-control-allow-origin')).toBe('paxolune://localhost');
    const bytes = new Uint8Array(await reply.arrayBuffer());
    expect([...bytes.slice(0, 4)]).toEqual([0x89, 0x50, 0x4e, 0x47]);
  });
});
