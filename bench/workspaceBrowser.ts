// The road of one sheet in Chromium against the built front end and the stand-in: click on a
// template to the first preview drawn, PDF save of the default arithmetic sheet (click to the
// finished download), and print through the web view (click to the print call, pages rendered).
import type { Page } from 'playwright-core';
import { launchBrowser, newDesktopContext } from '../tests/e2e/support/browser';
import { startFrontend } from '../tests/e2e/support/frontend';
import { startStandin } from '../tests/e2e/support/standin';
import { median } from './median';

const RUNS = 7;

async function signIn(page: Page, baseUrl: string, code: string): Promise<void> {
  await page.goto(`${baseUrl}/login`);
  await page.getByRole('textbox', { name: '邮箱' }).fill('bench@example.com');
  await page.getByRole('button', { name: '发送验证码' }).click();
  await page.getByText('验证码已发送').waitFor();
  await page.getByPlaceholder('6 位数字').fill(code);
  await page.getByRole('button', { name: '登 录 / 注 册' }).click();
  await page.waitForURL(`${baseUrl}/`);
  await page.locator('[data-template-code="arithmetic"]').waitFor();
}

// Written as page source: the TypeScript runner would wrap named functions in a helper the page lacks.
const OPEN_TO_PREVIEW = `new Promise((done, fail) => {
  const started = performance.now();
  document.querySelector('[data-template-code="arithmetic"]').click();
  const check = () => {
    const canvas = document.querySelector('[role="dialog"] canvas');
    if (canvas && canvas.width > 0 && !document.body.textContent.includes('刷新中…')) done(performance.now() - started);
    else if (performance.now() - started > 30000) fail(new Error('the preview was not drawn within 30 s'));
    else requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
})`;

/** Milliseconds from the click on the template card to its preview canvas drawn. */
function openToPreview(page: Page): Promise<number> {
  return page.evaluate(OPEN_TO_PREVIEW) as Promise<number>;
}

async function closeDrawer(page: Page): Promise<void> {
  await page.getByRole('dialog').getByRole('button', { name: '关闭' }).first().click();
  await page.getByRole('dialog').waitFor({ state: 'detached' });
}

async function main(): Promise<void> {
  const standin = await startStandin();
  const frontend = await startFrontend();
  const browser = await launchBrowser();
  try {
    const context = await newDesktopContext(browser);
    // The web view's print is the last road of the chain: record when it is called, then end it.
    await context.addInitScript(() => {
      window.print = () => {
        (window as unknown as { __printedAt: number }).__printedAt = performance.now();
        setTimeout(() => window.dispatchEvent(new Event('afterprint')), 0);
      };
    });
    const page = await context.newPage();
    await signIn(page, frontend.baseUrl, standin.signInCode);

    const toPreview: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      toPreview.push(await openToPreview(page));
      await closeDrawer(page);
    }

    await page.locator('[data-template-code="arithmetic"]').click();
    const drawer = page.getByRole('dialog');
    const toDownload: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      const started = Date.now();
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        drawer.getByRole('button', { name: '导出 PDF' }).first().click(),
      ]);
      await download.path();
      toDownload.push(Date.now() - started);
    }

    const toPrint: number[] = [];
    for (let run = 0; run < 5; run++) {
      const clickedAt = await page.evaluate(() => performance.now());
      await drawer.getByRole('button', { name: '立即打印' }).click();
      await page.waitForFunction(() => (window as unknown as { __printedAt?: number }).__printedAt !== undefined);
      const printedAt = await page.evaluate(() => {
        const w = window as unknown as { __printedAt?: number };
        const at = w.__printedAt!;
        delete w.__printedAt;
        return at;
      });
      toPrint.push(printedAt - clickedAt);
      await drawer.getByRole('button', { name: '立即打印' }).waitFor();
    }

    console.log(
      `drawer: click on 口算练习 to first preview drawn (Chromium): median ${median(toPreview).toFixed(0)} ms over ${RUNS} (includes the 350 ms calm of the preview)`,
    );
    console.log(
      `drawer: PDF save of the default arithmetic sheet, click to finished download (Chromium): median ${median(toDownload).toFixed(0)} ms over ${RUNS}`,
    );
    console.log(
      `drawer: print through the web view, click to print dialog (5 pages rendered at 3×, Chromium): median ${median(toPrint).toFixed(0)} ms over 5`,
    );
  } finally {
    await browser.close();
    await frontend.stop();
    await standin.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
