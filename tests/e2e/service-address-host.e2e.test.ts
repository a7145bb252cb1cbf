// The service address is one build setting: a host built for another address admits it and its
// page calls it, for the account as for the pictures. The test builds such a host in a folder of
// its own inside the build folder (only the application, so a rerun rebuilds little more than the
// page bundle) and signs in against a stand-in listening there.
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it, onTestFailed } from 'vitest';
import { FLASHCARD_IMAGES } from '../../web/catalogue/pictureCatalogue';
import { buildDir, freePort, repoRoot, startHost, type RunningHost } from './support/host';
import { startStandin, type Standin } from './support/standin';
import { pageCalls } from './support/hostPage';

const otherBuild = join(buildDir, 'other-service-address');
// A fresh machine compiles the whole host once more here.
const BUILD_TIMEOUT_MS = 20 * 60_000;

function run(command: string, args: string[]): Promise<string> {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { cwd: repoRoot, stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    child.stdout.on('data', (d) => (output += d));
    child.stderr.on('data', (d) => (output += d));
    child.once('error', reject);
    child.once('exit', (code) => (code === 0 ? resolve(output) : reject(new Error(`${command} ${args.join(' ')} failed:\n${output.slice(-4000)}`))));
  });
}

let port: number;
let standin: Standin | undefined;
let host: RunningHost | undefined;

const pageHelpers = `
    const fill = (selector, value) => {
      const input = document.querySelector(selector);
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, value);
      input.dispatchEvent(new Event('input', { bubbles: true }));
    };
    const press = (text) => {
      const target = [...document.querySelectorAll('button')].find((el) => el.textContent.replace(/\\s+/g, ' ').trim() === text);
      if (!target) throw new Error('nothing reads ' + text);
      target.click();
    };`;
const { inPage, pageShows } = pageCalls(() => host, pageHelpers);


beforeAll(async () => {
  port = await freePort();
  await run('cmake', ['-S', '.', '-B', otherBuild, '-DCMAKE_BUILD_TYPE=Release', `-DPAXOLUNE_SERVICE_BASE=http://127.0.0.1:${port}`]);
  await run('cmake', ['--build', otherBuild, '--target', 'paxolune', '-j', String(Math.max(2, (await import('node:os')).availableParallelism()))]);
  standin = await startStandin({ port });
}, BUILD_TIMEOUT_MS);

afterAll(async () => {
  await host?.stop();
  await standin?.stop();
});

describe('a host built for another service address', () => {
  it('signs in against the service at that address, and loads the catalogue and pictures from it', async () => {
    onTestFailed(() => console.log(`host output:\n${host?.output().slice(-4000)}\nstand-in:\n${standin?.output().slice(-2000)}`));
    host = await startHost({ executable: join(otherBuild, 'src/paxolune') });
    await pageShows(`location.pathname === '/login' && document.querySelector('input[type=email]')`);
    await inPage(`fill('input[type=email]', arguments[0]); press('发送验证码');`, 'other-port@example.com');
    await pageShows(`document.body.textContent.includes('验证码已发送')`);
    await inPage(`fill('#login-code', arguments[0]); press('登 录 / 注 册');`, standin!.signInCode);
    await pageShows(`location.pathname === '/' && document.querySelector('header button[aria-haspopup=menu]')?.textContent.includes('other-port@example.com')`);

    // The catalogue came from there too, and the log holds no refusal of an address.
    await pageShows(`document.querySelector('[data-template-code="arithmetic"]')`);
    expect(host.output()).not.toContain('url not allowed');

    // The page's picture addresses follow the same setting (the stand-in's address stays in the
    // bundle only as the fallback of a build that names none).
    const bundle = readdirSync(join(otherBuild, 'dist/assets'))
      .filter((name) => name.endsWith('.js'))
      .map((name) => readFileSync(join(otherBuild, 'dist/assets', name), 'utf8'))
      .join('\n');
    expect(bundle.includes(`"http://127.0.0.1:${port}"`) || bundle.includes(`\`http://127.0.0.1:${port}\``)).toBe(true);
    const firstPicture = new URL([...FLASHCARD_IMAGES.values()][0]);
    const status = await inPage<number>(
      `const answer = await fetch(arguments[0]); await answer.arrayBuffer(); return answer.status;`,
      `http://127.0.0.1:${port}${firstPicture.pathname}${firstPicture.search}`,
    );
    expect(status).toBe(200);
  });
});
