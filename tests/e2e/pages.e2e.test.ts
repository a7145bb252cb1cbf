// The discovery pages in Chromium against the built front end and the stand-in service: every
// sidebar link, the search palette, a topic exported as one document, favourites and history.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import type { Download } from 'playwright-core';
import { describe, expect, it, vi } from 'vitest';
import { historyWrites, pdfPages, servicePosts } from './support/outputs';
import { signInThroughForm } from './support/signIn';
import { toastShown } from './support/toasts';
import { SETTLE_LIMIT_MS } from '../../web/testing/settle';
import { pageForEachTest, SCREENSHOTS, startAppForFile } from './support/app';

const EMAIL = 'pages@example.com';

const app = startAppForFile();
const tab = pageForEachTest(app, 'paxolune-pages-e2e-');


async function signIn(): Promise<void> {
  await signInThroughForm(tab.page, app.frontend.baseUrl, EMAIL, app.standin.signInCode);
  await vi.waitFor(() => expect(tab.log.matching('[child] refresh count=').length).toBeGreaterThanOrEqual(1), {
    timeout: SETTLE_LIMIT_MS,
  });
}

async function saveDownload(download: Download): Promise<string> {
  const path = join(tab.scratch, download.suggestedFilename());
  await download.saveAs(path);
  return path;
}

function pdfText(path: string, pageNumber: number): string {
  return execFileSync('pdftotext', ['-f', String(pageNumber), '-l', String(pageNumber), path, '-'], { encoding: 'utf8' });
}

const drawer = () => tab.page.getByRole('dialog').filter({ hasText: '参数化生成 · 无限题库' });

describe('layout', () => {
  it('leads every sidebar link to its own page', async () => {
    await signIn();
    const expected: [string, string, string][] = [
      ['学习练习', '/category/learn', '口算 / 描红 / 拼音 / 看图识字'],
      ['益智游戏', '/category/puzzle', '迷宫 / 连点 / 找不同 / 数独'],
      ['手工美劳', '/category/craft', '涂色 / 折纸 / 素描 / 剪纸'],
      ['知识卡片', '/category/card', '十万个为什么 / 古诗 / 认知图鉴'],
      ['故事绘本', '/category/story', '睡前 / 寓言 / 看图编故事'],
      ['亲子互动', '/category/family', '成长册 / 奖励表 / 节日贺卡'],
      ['收藏', '/favorites', '还没有收藏'],
      ['历史记录', '/history', '还没有历史记录'],
      // The stand-in has an active topic: home shows its banner once the topic has come.
      ['首页', '/', '寒假每日一练'],
    ];
    for (const [label, path, shown] of expected) {
      await tab.page.locator('aside').getByRole('link', { name: label }).click();
      await tab.page.locator('main').getByText(shown).first().waitFor();
      expect(new URL(tab.page.url()).pathname).toBe(path);
      expect(await tab.page.locator('aside [aria-current=page]').textContent()).toBe(label);
      expect(await tab.page.locator('[data-route-problem]').count()).toBe(0);
    }
  });
});

describe('search palette', () => {
  it('opens with Ctrl+K, highlights the match and opens the chosen template', async () => {
    await signIn();
    await tab.page.locator('section[aria-label="学习练习"]').waitFor();
    await tab.page.keyboard.press('Control+k');
    const input = tab.page.getByRole('combobox', { name: '搜索' });
    expect(await input.evaluate((element) => element === document.activeElement)).toBe(true);
    await tab.page.getByText('快捷分类').waitFor();
    await input.pressSequentially('迷宫');
    const first = tab.page.locator('[role=listbox] button[data-template-code]').first();
    expect(await first.getAttribute('data-template-code')).toBe('maze');
    expect(await first.locator('mark').textContent()).toBe('迷宫');
    await tab.page.screenshot({ path: `${SCREENSHOTS}/pages-search.png` });
    await input.press('Enter');
    await drawer().waitFor();
    expect(await drawer().locator('h2').textContent()).toBe('趣味迷宫');
  });
});

describe('topic page', () => {
  it('exports the selected items as one PDF in topic order with the topic’s footer on every page', async () => {
    await signIn();
    await tab.page.getByRole('button', { name: '打开专题：寒假每日一练' }).click();
    await tab.page.waitForURL(/\/topic\/winter-holiday$/);
    await tab.page.getByText('已全选').waitFor();
    // The first two cards have drawn their previews.
    await tab.page.waitForFunction(
      () => [...document.querySelectorAll('[data-topic-item]')].slice(0, 2).every((card) => {
        const canvas = card.querySelector('canvas');
        return !!canvas && canvas.width > 0 && !card.textContent?.includes('刷新中…');
      }),
      undefined,
      { timeout: SETTLE_LIMIT_MS },
    );
    await tab.page.screenshot({ path: `${SCREENSHOTS}/pages-topic.png` });
    const toolbar = tab.page.locator('.sticky');
    const selected = Number(/已全选\s*·\s*共 (\d+) 页/.exec((await toolbar.textContent()) ?? '')?.[1]);
    expect(selected).toBeGreaterThan(0);

    const [download] = await Promise.all([
      tab.page.waitForEvent('download'),
      toolbar.getByRole('button', { name: /^导出 \(\d+\) PDF$/ }).click(),
    ]);
    expect(download.suggestedFilename()).toBe('寒假每日一练.pdf');
    const path = await saveDownload(download);
    expect(pdfPages(path)).toBe(selected);
    for (let pageNumber = 1; pageNumber <= selected; pageNumber++) {
      expect(pdfText(path, pageNumber)).toContain('寒假每日一练 · 禾萤专题');
    }
    // The first item (口算, two pages) comes first whatever finished first.
    expect(pdfText(path, 1)).toMatch(/口算|\d+\s*[+−-]\s*\d+/);
    execFileSync('pdftoppm', ['-r', '50', '-png', '-f', '1', '-l', '1', path, `${SCREENSHOTS}/pages-topic-sheet`]);
    expect(await historyWrites(app.standin)).toEqual([]);
  });
});

describe('favourites and history', () => {
  it('replays, opens the answer version without a record, and deletes after the question', async () => {
    await signIn();
    await tab.page.locator('[data-template-code="arithmetic"]').click();
    await drawer().waitFor();
    await drawer().getByRole('button', { name: '收藏' }).click();
    await toastShown(tab.page, '已收藏 ⭐');
    await Promise.all([tab.page.waitForEvent('download'), drawer().getByRole('button', { name: '导出 PDF' }).first().click()]);
    await vi.waitFor(async () => expect(await historyWrites(app.standin)).toHaveLength(1), { timeout: SETTLE_LIMIT_MS });
    await drawer().getByRole('button', { name: '关闭' }).click();

    await tab.page.locator('aside').getByRole('link', { name: '收藏' }).click();
    await tab.page.locator('[data-favorite-code="arithmetic"]').click();
    await drawer().waitFor();
    expect(await drawer().textContent()).toContain('第 1 / 5 页');
    await tab.page.screenshot({ path: `${SCREENSHOTS}/pages-favorites.png` });
    await drawer().getByRole('button', { name: '关闭' }).click();

    await tab.page.locator('aside').getByRole('link', { name: '历史记录' }).click();
    const row = tab.page.locator('[data-history-id]').first();
    await row.waitFor();
    expect(await tab.page.locator('section[aria-label="今天"]').count()).toBe(1);
    await row.hover();
    await tab.page.screenshot({ path: `${SCREENSHOTS}/pages-history.png` });
    await row.getByRole('button', { name: '打印答案' }).click();
    await drawer().waitFor();
    const [answer] = await Promise.all([
      tab.page.waitForEvent('download'),
      drawer().getByRole('button', { name: '导出 PDF' }).first().click(),
    ]);
    expect(answer.suggestedFilename()).toMatch(/^arithmetic-answer-\d+\.pdf$/);
    await drawer().getByRole('button', { name: '关闭' }).click();
    expect(await historyWrites(app.standin)).toHaveLength(1);

    tab.page.once('dialog', (dialog) => void dialog.dismiss());
    await row.hover();
    await row.getByRole('button', { name: '删除记录' }).click();
    expect(await servicePosts(app.standin, '/api/v1/paxolune/history/delete')).toEqual([]);
    tab.page.once('dialog', (dialog) => {
      expect(dialog.message()).toBe('删除「口算练习」这条记录？');
      void dialog.accept();
    });
    await row.hover();
    await row.getByRole('button', { name: '删除记录' }).click();
    await toastShown(tab.page, '已删除');
    await tab.page.getByText('还没有历史记录').waitFor();
    expect(await servicePosts(app.standin, '/api/v1/paxolune/history/delete')).toHaveLength(1);
  });
});
