// Installed as a desktop application for one user: `scripts/install` (what `make install` runs) puts
// the executable, the menu entry and the icons under a home of the test's own; the entry is valid,
// the desktop's own launcher opens the window from it, and uninstalling leaves the home as it was.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { repoRoot } from './support/host';

const WINDOW_TITLE = '禾萤 · 画少，乐趣多';
let home: string | undefined;

afterEach(() => {
  if (!home) return;
  spawnSync('pkill', ['-f', join(home, '.local/bin/paxolune')]);
  rmSync(home, { recursive: true, force: true });
  home = undefined;
});

/** Every file and folder under the root, as paths relative to it. */
function tree(root: string): string[] {
  const found: string[] = [];
  const walk = (folder: string) => {
    for (const name of readdirSync(folder)) {
      const path = join(folder, name);
      found.push(relative(root, path));
      if (statSync(path).isDirectory()) walk(path);
    }
  };
  walk(root);
  return found.sort();
}

function run(command: string, args: string[], env: NodeJS.ProcessEnv): string {
  const result = spawnSync(command, args, { cwd: repoRoot, env, encoding: 'utf8' });
  expect(result.status, `${command} ${args.join(' ')}\n${result.stdout}${result.stderr}`).toBe(0);
  return result.stdout;
}

/** Waits until a window with the title is mapped on the display; answers its id. */
async function windowTitled(title: string): Promise<string> {
  for (;;) {
    const search = spawnSync('xdotool', ['search', '--name', `^${title}$`], { encoding: 'utf8' });
    const id = search.stdout.trim().split('\n')[0];
    if (search.status === 0 && id) return id;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

describe('make install', () => {
  it('puts a valid menu entry and icons in place, opens from the launcher, and uninstalls without a trace', async () => {
    home = mkdtempSync(join(tmpdir(), 'paxolune-install-'));
    // Something of the user's own in the same folders, which must survive the uninstall.
    run('mkdir', ['-p', join(home, '.local/share/applications')], process.env);
    run('touch', [join(home, '.local/share/applications/users-own.desktop')], process.env);
    const before = tree(home);
    const env: NodeJS.ProcessEnv = { ...process.env, HOME: home, XDG_DATA_HOME: join(home, '.local/share') };
    delete env.PREFIX;

    run('scripts/install', [], env);
    const entry = join(home, '.local/share/applications/com.paxolune.desk.desktop');
    run('desktop-file-validate', [entry], env);
    const text = readFileSync(entry, 'utf8');
    expect(text).toContain('Name=禾萤\n');
    expect(text).toContain(`Exec=${join(home, '.local/bin/paxolune')}\n`);
    expect(text).toContain('Icon=com.paxolune.desk\n');
    expect(text).toContain('Categories=Education;\n');
    expect(text).toContain('StartupWMClass=com.paxolune.desk\n');
    for (const size of ['32x32', '128x128', '256x256']) {
      const icon = join(home, `.local/share/icons/hicolor/${size}/apps/com.paxolune.desk.png`);
      const png = readFileSync(icon);
      expect(png.readUInt32BE(16), icon).toBe(Number(size.split('x')[0]));
    }
    expect(readFileSync(join(home, '.local/share/icons/hicolor/scalable/apps/com.paxolune.desk.svg'), 'utf8')).toContain('<svg');

    // The desktop's own launcher finds the entry by its id and starts what it names.
    const launcher = spawn('gtk-launch', ['com.paxolune.desk'], { env, stdio: 'ignore' });
    const launched = await new Promise<number | null>((resolve) => launcher.on('exit', resolve));
    expect(launched, 'gtk-launch found and started the entry').toBe(0);
    const window = await windowTitled(WINDOW_TITLE);
    const wmClass = spawnSync('xprop', ['-id', window, 'WM_CLASS'], { encoding: 'utf8' }).stdout;
    expect(wmClass).toContain('"com.paxolune.desk"');
    spawnSync('pkill', ['-f', join(home, '.local/bin/paxolune')]);

    // Installing again changes nothing in what uninstalling removes.
    run('scripts/install', [], env);
    run('scripts/install', ['--uninstall'], env);
    // Where the install writes, exactly what was there before is left; the host's own data folders
    // (settings, caches) belong to the user and are not looked at.
    const installPlaces = /^\.local(\/share)?$|^\.local\/(bin|share\/(applications|icons|paxolune))(\/|$)/;
    expect(tree(home).filter((path) => installPlaces.test(path))).toEqual(before);
  });
});
