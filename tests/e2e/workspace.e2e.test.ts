// The road of one sheet in Chromium, against the built front end and the stand-in service: the
// home page, the generator drawer with its live preview, PDF and PNG downloads, the answer
// version, the history record, the category pages and a service that went away.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Download, Page } from 'playwright-core';
import { describe, expect, it, vi } from 'vitest';
import { localDateString } from '../../web/workspace/sheetParams';
import { historyWrites, pdfPages, pngSize, servicePosts } from './support/outputs';
import { toastShown } from './support/toasts';
import { SETTLE_LIMIT_MS } from '../../web/testing/settle';
import { pageForEachTest, SCREENSHOTS, startAppForFile } from './support/app';

const EMAIL = 'workspace@example.com';
const CHILD = '小明';

const app = startAppForFile();
const tab = pageForEachTest(app, 'paxolune-workspace-e2e-');


async function signIn(): Promise<void> {
  await tab.page.goto(`${app.frontend.baseUrl}/login`);
  await tab.page.getByRole('textbox', { name: '邮箱' }).fill(EMAIL);
  await tab.page.getByRole('button', { name: '发送验证码' }).click();
  await tab.page.getByText('验证码已发送').waitFor();
  await tab.page.getByPlaceholder('6 位数字').fill(app.standin.signInCode);
  await tab.page.getByRole('button', { name: '登 录 / 注 册' }).click();
  await tab.page.waitForURL(`${app.frontend.baseUrl}/`);
  await vi.waitFor(() => expect(tab.log.matching('[child] refresh count=')).toHaveLength(1), { timeout: SETTLE_LIMIT_MS });
}

async function addChild(name: string): Promise<void> {
  await tab.page.getByText('先给孩子建个档').click();
  await tab.page.getByPlaceholder('例如：小米粒').fill(name);
  await tab.page.getByRole('dialog').getByRole('button', { name: '添加' }).click();
  await tab.page.getByText(`每张材料将自动印上"${name}"专属标识`).waitFor();
}

const drawer = () => tab.page.getByRole('dialog').filter({ hasText: '参数化生成 · 无限题库' });

async function openArithmetic(): Promise<void> {
  await tab.page.locator('[data-template-code="arithmetic"]').click();
  await drawer().waitFor();
  await previewSettled();
}

/** The preview has drawn its page: the canvas has a size and the "refreshing" badge is gone. */
async function previewSettled(): Promise<void> {
  await tab.page.waitForFunction(
    () => {
      const canvas = document.querySelector<HTMLCanvasElement>('[role="dialog"] canvas');
      return !!canvas && canvas.width > 0 && !document.body.textContent?.includes('刷新中…');
    },
    undefined,
    { timeout: SETTLE_LIMIT_MS },
  );
}

async function previewPixels(): Promise<string> {
  return tab.page.evaluate(() => document.querySelector<HTMLCanvasElement>('[role="dialog"] canvas')!.toDataURL());
}

async function saveDownload(download: Download): Promise<string> {
  const path = join(tab.scratch, download.suggestedFilename());
  await download.saveAs(path);
  return path;
}


function pdfText(path: string, pageNumber: number): string {
  return execFileSync('pdftotext', ['-f', String(pageNumber), '-l', String(pageNumber), '-layout', path, '-'], {
    encoding: 'utf8',
  });
}

/** Pixels of page 1 that are clearly red (the answers of an answer version). */
function redPixels(path: string): number {
  const out = join(tab.scratch, `red-${Date.now()}`);
  execFileSync('pdftoppm', ['-r', '40', '-f', '1', '-l', '1', '-singlefile', path, out]);
  const ppm = readFileSync(`${out}.ppm`);
  // P6 header: magic, width, height, max value, each followed by white space.
  let offset = 0;
  const fields: string[] = [];
  while (fields.length < 4) {
    let end = offset;
    while (!/\s/.test(String.fromCharCode(ppm[end]))) end++;
    fields.push(ppm.subarray(offset, end).toString('latin1'));
    offset = end + 1;
  }
  let red = 0;
  for (let i = offset; i + 2 < ppm.length; i += 3) {
    if (ppm[i] > 180 && ppm[i + 1] < 90 && ppm[i + 2] < 90) red++;
  }
  return red;
}




describe('home page and drawer', () => {
  it('opens 口算练习 with a live preview that follows the parameters and a new seed', async () => {
    await signIn();
    await tab.page.locator('section[aria-label="学习练习"]').waitFor();
    await tab.page.screenshot({ path: `${SCREENSHOTS}/workspace-home.png` });

    await openArithmetic();
    expect(await drawer().textContent()).toContain('共 5 页');
    expect(await drawer().textContent()).toContain('第 1 / 5 页');
    await tab.page.screenshot({ path: `${SCREENSHOTS}/workspace-drawer.png` });

    const first = await previewPixels();
    await drawer().getByRole('button', { name: /困难/ }).click();
    await vi.waitFor(async () => expect(await previewPixels()).not.toBe(first), { timeout: SETTLE_LIMIT_MS });
    await previewSettled();

    const beforeRoll = await previewPixels();
    await drawer().getByRole('button', { name: '换一组' }).click();
    await vi.waitFor(async () => expect(await previewPixels()).not.toBe(beforeRoll), { timeout: SETTLE_LIMIT_MS });
    expect(tab.log.matching('[drawer] roll_seed code=arithmetic seed=')).toHaveLength(1);

    await drawer().getByRole('button', { name: '下一页' }).click();
    expect(await drawer().textContent()).toContain('第 2 / 5 页');
  });

  it('downloads the sheet with the child’s stamp, its answer version in red, and records only the sheet', async () => {
    await signIn();
    await addChild(CHILD);
    await openArithmetic();
    expect(await drawer().textContent()).toContain(`印上「${CHILD}」专属标识`);

    const [sheetDownload] = await Promise.all([
      tab.page.waitForEvent('download'),
      drawer().getByRole('button', { name: '导出 PDF' }).first().click(),
    ]);
    const sheet = await saveDownload(sheetDownload);
    expect(sheetDownload.suggestedFilename()).toMatch(/^arithmetic-\d+\.pdf$/);
    expect(pdfPages(sheet)).toBe(5);
    for (const pageNumber of [1, 5]) {
      const text = pdfText(sheet, pageNumber);
      expect(text).toContain(CHILD);
      expect(text).toContain(localDateString());
    }

    const [answerDownload] = await Promise.all([
      tab.page.waitForEvent('download'),
      drawer().getByRole('button', { name: '答案 PDF' }).click(),
    ]);
    const answer = await saveDownload(answerDownload);
    expect(answerDownload.suggestedFilename()).toMatch(/^arithmetic-answer-\d+\.pdf$/);
    expect(pdfPages(answer)).toBe(5);
    expect(redPixels(answer)).toBeGreaterThan(redPixels(sheet) + 50);

    await vi.waitFor(async () => expect(await historyWrites(app.standin)).toHaveLength(1), { timeout: SETTLE_LIMIT_MS });
    const [record] = await historyWrites(app.standin);
    expect(record).toMatchObject({ template_code: 'arithmetic', template_title: '口算练习', page_count: 5 });
    expect(JSON.parse(String(record.params))).toMatchObject({ withAnswer: false, pages: 5 });
  });

  it('exports PNG pages at three times the page size and remembers the format', async () => {
    await signIn();
    await openArithmetic();
    const downloads: Download[] = [];
    tab.page.on('download', (download) => downloads.push(download));
    await drawer().getByRole('button', { name: '切换导出格式' }).click();
    await tab.page.getByRole('menuitem', { name: /导出图片/ }).click();
    await vi.waitFor(() => expect(downloads).toHaveLength(5), { timeout: SETTLE_LIMIT_MS });
    const names = downloads.map((download) => download.suggestedFilename());
    expect(names[0]).toMatch(/^arithmetic-\d+-1\.png$/);
    expect(names[4]).toMatch(/^arithmetic-\d+-5\.png$/);
    for (const download of downloads) {
      // A4 at three times its size: 595.28 × 841.89 points (or the rounded 595 × 842) give about 1,786 × 2,526.
      const [width, height] = pngSize(await saveDownload(download));
      expect(Math.abs(width - 1786)).toBeLessThanOrEqual(1);
      expect(height).toBe(2526);
    }
    expect(await tab.page.evaluate(() => localStorage.getItem('paxolune.export.preferred_format'))).toBe('image');
    expect(await drawer().getByRole('button', { name: '导出图片' }).first().isVisible()).toBe(true);
    await vi.waitFor(async () => expect(await historyWrites(app.standin)).toHaveLength(1), { timeout: SETTLE_LIMIT_MS });
  });

  it('stars the template with its parameters, and a new drawer knows it is a favourite', async () => {
    await signIn();
    await openArithmetic();
    await drawer().getByRole('button', { name: '收藏', exact: true }).click();
    await toastShown(tab.page, '已收藏 ⭐');
    await drawer().getByRole('button', { name: '取消收藏' }).waitFor();
    const [body] = await servicePosts(app.standin, '/api/v1/paxolune/favorite/add');
    expect(body.template_code).toBe('arithmetic');
    expect(JSON.parse(String(body.params))).toMatchObject({ pages: 5, withAnswer: false });

    await drawer().getByRole('button', { name: '关闭' }).click();
    await openArithmetic();
    await drawer().getByRole('button', { name: '取消收藏' }).click();
    await toastShown(tab.page, '已取消收藏');
    await drawer().getByRole('button', { name: '收藏', exact: true }).waitFor();
  });

  it('reopens a recent sheet from the home page with its saved parameters', async () => {
    await signIn();
    await openArithmetic();
    await drawer().getByRole('slider', { name: '页数' }).fill('3');
    await Promise.all([tab.page.waitForEvent('download'), drawer().getByRole('button', { name: '导出 PDF' }).first().click()]);
    await vi.waitFor(async () => expect(await historyWrites(app.standin)).toHaveLength(1), { timeout: SETTLE_LIMIT_MS });
    await drawer().getByRole('button', { name: '关闭' }).click();

    // Another visit of the home page reads the history again.
    await tab.page.locator('aside').getByRole('link', { name: '学习练习' }).click();
    await tab.page.locator('aside').getByRole('link', { name: '首页' }).click();
    const recent = tab.page.locator('section[aria-label="最近使用"]');
    await recent.getByText('· 3 页').waitFor();
    await recent.getByRole('button').first().click();
    await drawer().waitFor();
    expect(await drawer().textContent()).toContain('第 1 / 3 页');
    expect(tab.log.matching('[home] open_history code=arithmetic')).toHaveLength(1);
  });
});

describe('printing in a browser', () => {
  it('prints through the web view: the print media shows exactly the sheet’s pages, one per A4 sheet', async () => {
    // The print dialog itself cannot be driven here: hold the print call and print the page to PDF.
    await tab.page.addInitScript(() => {
      window.print = () => {
        (window as unknown as { __printing: boolean }).__printing = true;
      };
    });
    await signIn();
    await openArithmetic();
    await drawer().getByRole('slider', { name: '页数' }).fill('2');
    await drawer().getByRole('button', { name: '立即打印' }).click();
    await tab.page.waitForFunction(() => (window as unknown as { __printing?: boolean }).__printing === true, undefined, {
      timeout: SETTLE_LIMIT_MS,
    });
    const printed = join(tab.scratch, 'printed.pdf');
    await tab.page.pdf({ path: printed, preferCSSPageSize: true, printBackground: true });
    const info = execFileSync('pdfinfo', [printed], { encoding: 'utf8' });
    expect(/Pages:\s+(\d+)/.exec(info)?.[1]).toBe('2');
    expect(info).toMatch(/Page size:\s+59[45]\.\d+ x 84[12]\.\d+ pts \(A4\)/);
    // The page's own screens are not printed: no text of the drawer or the catalogue.
    expect(pdfText(printed, 1).trim()).toBe('');

    // Printing to PDF here has announced the end of printing already (Chromium sends beforeprint
    // and afterprint around it); a second announcement must change nothing.
    await tab.page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    await toastShown(tab.page, '已发送到打印机');
    expect(await tab.page.locator('#px-print-zone').count()).toBe(0);
    await vi.waitFor(async () => expect(await historyWrites(app.standin)).toHaveLength(1), { timeout: SETTLE_LIMIT_MS });
  });
});

describe('category pages', () => {
  it('lists a category and opens its generator; an unknown key shows only itself', async () => {
    await signIn();
    await tab.page.locator('aside').getByRole('link', { name: '学习练习' }).click();
    await tab.page.getByRole('heading', { name: '学习练习' }).waitFor();
    await tab.page.locator('[data-template-code="arithmetic"]').waitFor();
    await tab.page.screenshot({ path: `${SCREENSHOTS}/workspace-category.png` });
    await tab.page.locator('[data-template-code="arithmetic"]').click();
    await drawer().waitFor();

    // A reload would end a browser session (no credential store): go there inside the page.
    await drawer().getByRole('button', { name: '关闭' }).click();
    await tab.page.evaluate(() => {
      window.history.pushState(null, '', '/category/toys');
      window.dispatchEvent(new PopStateEvent('popstate'));
    });
    await tab.page.getByText('未知分类：toys').waitFor();
    expect(await tab.page.locator('main').textContent()).toBe('未知分类：toys');
  });
});

describe('without the service', () => {
  it('shows the load failure on the home page and keeps the drawer working offline', async () => {
    await signIn();
    await tab.page.locator('[data-template-code="arithmetic"]').waitFor();

    // The service goes away: the catalogue already loaded keeps the drawer working.
    await tab.context.route(`${app.standin.baseUrl}/**`, (route) => route.abort('connectionrefused'));
    await tab.page.locator('aside').getByRole('link', { name: '学习练习' }).click();
    await tab.page.getByRole('alert').getByText('加载失败').waitFor();
    await tab.page.locator('aside').getByRole('link', { name: '首页' }).click();
    await openArithmetic();
    const [download] = await Promise.all([
      tab.page.waitForEvent('download'),
      drawer().getByRole('button', { name: '导出 PDF' }).first().click(),
    ]);
    expect(pdfPages(await saveDownload(download))).toBe(5);
    expect(tab.log.matching('[drawer] export_pdf_failed')).toEqual([]);
  });

  it('says the catalogue could not be loaded when the service does not answer', async () => {
    await tab.context.route(/\/api\/v1\/paxolune\/(template|history|topic)\//, (route) => route.abort('connectionrefused'));
    await signIn();
    await tab.page.getByText('加载内容失败，请检查网络或后端服务').waitFor();
    expect(await tab.page.getByText('一份藏在打印机里的礼物').isVisible()).toBe(true);
    expect(await tab.page.locator('[data-template-code]').count()).toBe(0);
    await tab.page.screenshot({ path: `${SCREENSHOTS}/workspace-home-offline.png` });
  });
});
