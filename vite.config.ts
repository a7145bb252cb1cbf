import { resolve } from 'node:path';
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';

// The prepared CJK font lives outside the source tree (it is built from a Debian
// package, never committed); Vite copies this folder into dist/ as /fonts/cjk.ttf.
const preparedAssets = resolve(import.meta.dirname, 'build-cache/public');

export default defineConfig({
  root: resolve(import.meta.dirname, 'web'),
  publicDir: preparedAssets,
  base: '/',
  plugins: [react(), tailwindcss()],
  build: {
    outDir: resolve(import.meta.dirname, 'dist'),
    emptyOutDir: true,
    // The host serves dist/ from memory: one predictable folder, hashed names.
    assetsDir: 'assets',
    chunkSizeWarningLimit: 4096,
  },
  server: { port: 5173, strictPort: true },
});
