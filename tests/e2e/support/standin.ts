// Starts the stand-in service for an end-to-end test, on the development address the application
// admits (127.0.0.1:10003), with a fresh data folder, the test controls on and a fixed sign-in code.
// It builds nothing: run `make build` first. Callers run under `flock /tmp/paxolune-e2e.lock`
// (scripts/test does so for the e2e layer), so only one stand-in holds the port at a time.
//
//   const standin = await startStandin();
//   await fetch(`${standin.baseUrl}/api/v1/user/send-code`, ...);   // then sign in with standin.signInCode
//   await standin.control('expire-tokens');                          // see STANDIN_CONTROLS
//   await standin.stop();
import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { SETTLE_LIMIT_MS } from '../../../web/testing/settle';

/** The test controls of the stand-in (POST /__control/<name>). */
export const STANDIN_CONTROLS = [
  'expire-tokens', // every access token stops working: the next request gets 401
  'refuse-next-refresh', // the next token refresh is refused (the session ends)
  'fail-next-request', // the next /api request gets an HTML 502 (picture requests are not affected)
  'fixed-code', // body {code: "123456"} or {code: null} for random codes again
  'last-code', // body {account: "a@example.com"}: {code} last sent to that address
  'clear', // removes every account, session, record and device
  'requests', // the recent /api requests (secrets hidden): {list: [{method, path, query, body, status, at}]}
  'devices', // registered devices: {list: [{device_id, platform, app_version, os_version, user_id, ...}]}
  'favorite-note', // body {account, template_code, note}: the note a favourite carries (null removes it)
] as const;
export type StandinControl = (typeof STANDIN_CONTROLS)[number];

export interface Standin {
  /** "http://127.0.0.1:10003" */
  baseUrl: string;
  /** The six-digit code every sign-in accepts (unless changed with the `fixed-code` control). */
  signInCode: string;
  /** Runs a test control and resolves with its `data`; rejects when the stand-in refuses it. */
  control(name: StandinControl, body?: unknown): Promise<unknown>;
  /** Everything the stand-in printed so far (sign-in codes, request log). */
  output(): string;
  /**
   * Waits until the output holds the pattern and resolves with the first match (its first group when
   * it has one), e.g. `await standin.waitForOutput(/sign-in code for a@example\.com: (\d{6})/)`.
   * The output arrives through a pipe, so it may lag behind the HTTP reply that caused it.
   */
  waitForOutput(pattern: RegExp, timeoutMs?: number): Promise<string>;
  /** Stops the process and removes its data folder. */
  stop(): Promise<void>;
}

export interface StandinOptions {
  /** 10003 by default (the address the application admits); 0 takes any free port. */
  port?: number;
  signInCode?: string;
  /** Access-token lifetime in seconds. */
  accessTtl?: number;
  /** A folder with manifest.json and update bundles. */
  releaseDir?: string;
  /** The minisign public key (base64 text or a .pub file) releases must be signed with; by default the built one. */
  releaseKey?: string;
}

const repoRoot = resolve(import.meta.dirname, '../../..');
const binary = join(repoRoot, process.env.BUILD_DIR ?? 'build', 'service', 'paxolune-service');

export async function startStandin(options: StandinOptions = {}): Promise<Standin> {
  if (!existsSync(binary)) throw new Error(`stand-in not built: ${binary} is missing (run make build)`);
  const port = options.port ?? 10003;
  const signInCode = options.signInCode ?? '246810';
  const dataFolder = mkdtempSync(join(tmpdir(), 'paxolune-standin-'));
  const args = ['--port', String(port), '--data', join(dataFolder, 'service.db'), '--test-controls'];
  args.push('--fixed-code', signInCode);
  if (options.accessTtl !== undefined) args.push('--access-ttl', String(options.accessTtl));
  if (options.releaseDir !== undefined) args.push('--release-dir', options.releaseDir);
  if (options.releaseKey !== undefined) args.push('--release-key', options.releaseKey);

  const child = spawn(binary, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let printed = '';
  child.stdout.on('data', (chunk: Buffer) => (printed += chunk.toString()));
  child.stderr.on('data', (chunk: Buffer) => (printed += chunk.toString()));
  const exited = new Promise<number | null>((done) => child.once('exit', (code) => done(code)));

  const stop = async (): Promise<void> => {
    if (child.exitCode === null && child.signalCode === null) {
      child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    rmSync(dataFolder, { recursive: true, force: true });
  };

  let baseUrl: string;
  try {
    baseUrl = await waitUntilReady(port, child, () => printed);
  } catch (error) {
    await stop();
    throw error;
  }

  return {
    baseUrl,
    signInCode,
    output: () => printed,
    async waitForOutput(pattern, timeoutMs = SETTLE_LIMIT_MS) {
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        const match = pattern.exec(printed);
        if (match) return match[1] ?? match[0];
        if (Date.now() > deadline) throw new Error(`stand-in never printed ${pattern}:\n${printed}`);
        await new Promise((wait) => setTimeout(wait, 20));
      }
    },
    stop,
    async control(name, body) {
      const reply = await fetch(`${baseUrl}/__control/${name}`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify(body ?? {}),
      });
      const envelope = (await reply.json()) as { code: number; msg: string; data?: unknown };
      if (envelope.code !== 0) throw new Error(`stand-in control ${name} refused: ${envelope.msg}`);
      return envelope.data;
    },
  };
}

async function waitUntilReady(port: number, child: ChildProcess, printed: () => string): Promise<string> {
  const deadline = Date.now() + SETTLE_LIMIT_MS;
  while (Date.now() < deadline) {
    if (child.exitCode !== null) {
      throw new Error(`stand-in exited with ${child.exitCode} before it was ready:\n${printed()}`);
    }
    // Only our own process's "listening" line proves that the answers below come from it and not
    // from another stand-in left on the port; it also names the port when any free one was asked for.
    const listening = /listening on (http:\/\/127\.0\.0\.1:(\d+))/.exec(printed());
    if (!listening || (port !== 0 && Number(listening[2]) !== port)) {
      await new Promise((wait) => setTimeout(wait, 20));
      continue;
    }
    try {
      const reply = await fetch(`${listening[1]}/api/v1/paxolune/template/list`);
      if (reply.ok) return listening[1];
    } catch {
      // not answering yet
    }
    await new Promise((wait) => setTimeout(wait, 50));
  }
  throw new Error(`stand-in did not answer on port ${port} within ${SETTLE_LIMIT_MS / 1000} s:\n${printed()}`);
}
