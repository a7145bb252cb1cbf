// The children's avatars as the desktop application draws them. A Linux desktop's text fonts carry
// several of these animals as black outlines, so the only proof that the colour emoji font is used
// is in the pixels: every avatar is read back from a screenshot of the real window, in the picker,
// the header, the profile page and the child card of the home page, and compared with the colour
// font's own glyph. (Some animals are black and white even in colour, so "has colour" cannot tell.)
import { afterAll, beforeAll, describe, expect, it, onTestFailed } from 'vitest';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { UPNG } from '../../web/kit/png';
import { AVATAR_EMOJIS } from '../../web/shell/children/childInfo';
import { buildDir, startHost, type RunningHost } from './support/host';
import { startStandin, type Standin } from './support/standin';
import { pageCalls } from './support/hostPage';

const pageHelpers = `
  const textOf = (el) => el.textContent.replace(/\\s+/g, ' ').trim();
  const fill = (selector, value) => {
    const input = document.querySelector(selector);
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const press = (text, scope = document) => {
    const target = [...scope.querySelectorAll('button, a, [role=menuitem]')].find((el) => textOf(el) === text || el.getAttribute('aria-label') === text);
    if (!target) throw new Error('nothing reads ' + text);
    target.click();
  };
  /** Where each occurrence of the text is drawn inside the element: one box per text node. */
  const boxesOf = (root, text) => {
    const boxes = [];
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const at = node.data.indexOf(text);
      if (at < 0) continue;
      const range = document.createRange();
      range.setStart(node, at);
      range.setEnd(node, at + text.length);
      const r = range.getBoundingClientRect();
      if (r.width > 0 && r.height > 0) boxes.push({ x: r.left, y: r.top, width: r.width, height: r.height });
    }
    return boxes;
  };`;

interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

let standin: Standin;
let host: RunningHost;
const { inPage, pageShows } = pageCalls(() => host, pageHelpers);



/** The window as drawn, decoded to RGBA; kept in the build folder to look at. */
async function screenshot(name: string): Promise<{ width: number; rgba: Uint8Array }> {
  const png = await host.screenshot();
  const folder = join(buildDir, 'screenshots');
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, `${name}.png`), png);
  const image = UPNG.decode(new Uint8Array(png).buffer);
  return { width: image.width, rgba: new Uint8Array(UPNG.toRGBA8(image)[0]) };
}

/**
 * The emoji as it is drawn at each place in the element, beside the same emoji drawn by the colour
 * emoji font alone at the same size on the same background (a strip laid over the window's top
 * left corner for the screenshot). A text font's black outline differs from the colour glyph in
 * most of its pixels; the same glyph differs only by anti-aliasing at another sub-pixel offset.
 */
async function drawnAndReference(selector: string, emoji: string): Promise<Array<{ drawn: Box; reference: Box }>> {
  return inPage(
    `const [selector, emoji] = arguments;
     const root = document.querySelector(selector);
     if (!root) return [];
     document.getElementById('emoji-reference')?.remove();
     const strip = document.createElement('div');
     strip.id = 'emoji-reference';
     strip.style.cssText = 'position:fixed;left:0;top:0;z-index:2147483647;display:flex;gap:8px;padding:8px;background:white';
     document.body.append(strip);
     const pairs = [];
     for (const drawn of boxesOf(root, emoji)) {
       const at = document.elementFromPoint(drawn.x + drawn.width / 2, drawn.y + drawn.height / 2);
       let painted = at;
       while (painted && getComputedStyle(painted).backgroundColor.replace(/\\s/g, '').match(/rgba\\(.*,0\\)|transparent/)) painted = painted.parentElement;
       const style = getComputedStyle(at);
       const cell = document.createElement('span');
       cell.style.cssText = 'font-family:"Noto Color Emoji";white-space:pre;';
       cell.style.fontSize = style.fontSize;
       cell.style.lineHeight = style.lineHeight;
       cell.style.background = painted ? getComputedStyle(painted).backgroundColor : 'white';
       cell.textContent = emoji;
       strip.append(cell);
       pairs.push({ drawn, cell });
     }
     await document.fonts.ready;
     await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
     return pairs.map(({ drawn, cell }) => ({ drawn, reference: boxesOf(cell, emoji)[0] }));`,
    selector,
    emoji,
  );
}

/** Mean difference per colour channel (0-255) between two equally sized boxes of the screenshot. */
function difference(shot: { width: number; rgba: Uint8Array }, a: Box, b: Box): number {
  const width = Math.floor(Math.min(a.width, b.width));
  const height = Math.floor(Math.min(a.height, b.height));
  let sum = 0;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const i = ((Math.round(a.y) + y) * shot.width + Math.round(a.x) + x) * 4;
      const j = ((Math.round(b.y) + y) * shot.width + Math.round(b.x) + x) * 4;
      for (let c = 0; c < 3; c++) sum += Math.abs(shot.rgba[i + c] - shot.rgba[j + c]);
    }
  }
  return width * height === 0 ? Infinity : sum / (width * height * 3);
}

/** How far each drawing of the emoji in the element is from the colour font's own glyph. */
async function distancesFromColourGlyph(selector: string, emoji: string, name: string): Promise<number[]> {
  const pairs = await drawnAndReference(selector, emoji);
  const shot = await screenshot(name);
  await inPage(`document.getElementById('emoji-reference')?.remove();`);
  return pairs.map(({ drawn, reference }) => Number(difference(shot, drawn, reference).toFixed(1)));
}

// Measured: the same glyph differs by a few units at another sub-pixel offset; a black outline in
// place of the colour glyph by several tens.
const SAME_GLYPH = 12;

beforeAll(async () => {
  standin = await startStandin();
  host = await startHost();
  await pageShows(`location.pathname === '/login' && document.querySelector('input[type=email]')`);
  await inPage(`fill('input[type=email]', arguments[0]); press('发送验证码');`, 'avatars@example.com');
  await pageShows(`document.body.textContent.includes('验证码已发送')`);
  await inPage(`fill('#login-code', arguments[0]); press('登 录 / 注 册');`, standin.signInCode);
  await pageShows(`location.pathname === '/' && document.querySelector('header button[aria-haspopup=menu]')`);
});

afterAll(async () => {
  await host?.stop();
  await standin?.stop();
});

describe('avatars in the desktop window', () => {
  it('draws every avatar in colour in the picker, and the chosen one in the header, the profile page and the child card', async () => {
    onTestFailed(() => console.log(`host output:\n${host.output().slice(-4000)}`));
    await inPage(`document.querySelector('header button[aria-haspopup=menu]').click();`);
    await pageShows(`document.querySelector('[role=menuitem]')`);
    await inPage(`press('个人中心');`);
    await pageShows(`location.pathname === '/profile' && [...document.querySelectorAll('button')].some((b) => b.textContent.includes('添加孩子档案'))`);
    await inPage(`[...document.querySelectorAll('button')].find((b) => b.textContent.includes('添加孩子档案')).click();`);
    // Measured only once the dialog has finished fading in: a glyph caught mid-fade is paler than
    // its reference (seen on a loaded machine as a first emoji 55 units off).
    await pageShows(
      `document.querySelector('[role=dialog]')?.getAnimations().every((a) => a.playState !== 'running') && document.fonts.status === 'loaded'`,
    );

    const picker: Record<string, number[]> = {};
    for (const emoji of AVATAR_EMOJIS) picker[emoji] = await distancesFromColourGlyph('[role=dialog]', emoji, `avatar-picker-${emoji.codePointAt(0)}`);
    const off = Object.entries(picker).filter(([, d]) => d.length !== 1 || !(d[0] < SAME_GLYPH));
    expect(off, JSON.stringify(picker)).toEqual([]);

    // The cat, which the text fonts carry as an outline, for the child.
    await inPage(
      `const dialog = document.querySelector('[role=dialog]');
       fill('[role=dialog] input[placeholder="例如：小米粒"]', '米粒');
       press('🐱', dialog);
       press('添加', dialog);`,
    );
    await pageShows(`!document.querySelector('[role=dialog]') && document.querySelector('header button[aria-haspopup=menu]').textContent.includes('🐱')`);
    const places: Record<string, number[]> = {
      header: await distancesFromColourGlyph('header button[aria-haspopup=menu]', '🐱', 'avatar-header'),
      'profile page': await distancesFromColourGlyph('main', '🐱', 'avatar-profile'),
    };
    await inPage(`history.pushState(null, '', '/'); dispatchEvent(new PopStateEvent('popstate'));`);
    await pageShows(`location.pathname === '/' && document.querySelector('main')?.textContent.includes('米粒')`);
    places['child card'] = await distancesFromColourGlyph('main', '🐱', 'avatar-child-card');
    for (const [place, distances] of Object.entries(places)) {
      expect(distances.length, place).toBeGreaterThan(0);
      for (const distance of distances) expect(distance, `${place}: ${JSON.stringify(places)}`).toBeLessThan(SAME_GLYPH);
    }
  });
});
