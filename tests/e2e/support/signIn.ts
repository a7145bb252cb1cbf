// Signing in the way a parent does: the e-mail address, a code sent to it, then the sign-in button.
import type { Page } from 'playwright-core';

/** Resolves once the home page is shown; what loads after sign-in is the caller's to wait for. */
export async function signInThroughForm(page: Page, frontendUrl: string, email: string, code: string): Promise<void> {
  await page.goto(`${frontendUrl}/login`);
  await page.getByRole('textbox', { name: '邮箱' }).fill(email);
  await page.getByRole('button', { name: '发送验证码' }).click();
  await page.getByText('验证码已发送').waitFor();
  await page.getByPlaceholder('6 位数字').fill(code);
  await page.getByRole('button', { name: '登 录 / 注 册' }).click();
  await page.waitForURL(`${frontendUrl}/`);
}
