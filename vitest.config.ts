import { resolve } from 'node:path';
import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { playwright } from '@vitest/browser-playwright';
import { chromiumArgs, chromiumPath } from './tests/e2e/support/chromium';

// A bench script reads the switches from here.
export { chromiumArgs };

const root = import.meta.dirname;

export default defineConfig({
  plugins: [react()],
  test: {
    // The browser tests' page connects back once Chromium has started and Vite has served the
    // test's modules; with the load average near 30 that took over a minute. A bound for a hang
    // (Vitest reads it from here, not from the project).
    browser: { connectTimeout: 600_000 },
    projects: [
      {
        extends: true,
        test: {
          name: 'unit',
          root,
          environment: 'node',
          include: ['web/**/*.test.{ts,tsx}', 'scripts/**/*.test.ts', 'tests/sheets/**/*.test.ts'],
          exclude: ['**/*.browser.test.{ts,tsx}', '**/node_modules/**'],
          // Bounds for a hang only: a test waits for what it checks, and a busy or two-core
          // machine may take many times longer than a quiet one (a browser test that makes two
          // sheets took over a minute with the load average at 37 on eight cores).
          testTimeout: 600_000,
          hookTimeout: 600_000,
        },
      },
      {
        extends: true,
        // Pre-bundled up front: a dependency found in the middle of a run makes Vite reload
        // the page, and the test then meets a second copy of React.
        optimizeDeps: {
          include: [
            'react', 'react/jsx-dev-runtime', 'react-dom', 'react-dom/client', 'react-router-dom',
            'zustand', 'lucide-react', 'tailwind-merge', 'pdf-lib', '@pdf-lib/fontkit', 'pdfjs-dist',
          ],
        },
        test: {
          name: 'browser',
          root,
          include: ['web/**/*.browser.test.{ts,tsx}'],
          testTimeout: 600_000,
          hookTimeout: 600_000,
          browser: {
            enabled: true,
            headless: true,
            provider: playwright({
              launchOptions: { executablePath: chromiumPath, args: chromiumArgs },
            }),
            instances: [{ browser: 'chromium' }],
          },
        },
      },
      {
        extends: true,
        test: {
          name: 'e2e',
          root,
          environment: 'node',
          include: ['tests/e2e/**/*.e2e.test.ts'],
          // A failed test keeps a screenshot and the console of what it had open in build/reports/.
          setupFiles: ['tests/e2e/support/evidence.setup.ts'],
          testTimeout: 600_000,
          hookTimeout: 600_000,
          fileParallelism: false,
          // These roads drive real windows and native dialogs through the X server; on a busy
          // machine a keystroke can land before a dialog is ready. A fault fails every attempt.
          retry: 2,
        },
      },
    ],
  },
  resolve: { alias: { '@': resolve(root, 'web') } },
});
