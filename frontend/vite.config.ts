import { defineConfig } from 'vitest/config';
import type { Plugin } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';

// Faces the scenario list draws with (header, titles, labels). The browser only asks for a face once the
// first layout needs it, so the first cards would paint before their text could; preloading them from the
// page head has them in hand by then. Names are the packages' file names before the build's hash.
const FIRST_SCREEN_FACES = [
  'black-ops-one-latin-400-normal',
  'saira-condensed-latin-500-normal',
  'saira-condensed-latin-600-normal',
];

function preloadFirstScreenFaces(): Plugin {
  return {
    name: 'varnok-preload-first-screen-faces',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(_html, context) {
        if (!context.bundle || !context.filename.endsWith('index.html')) return [];
        const files = Object.keys(context.bundle);
        return FIRST_SCREEN_FACES.map((face) => {
          const file = files.find((name) => name.startsWith(`assets/${face}-`) && name.endsWith('.woff2'));
          if (!file) throw new Error(`font preload: no built file for ${face}`);
          return {
            tag: 'link',
            attrs: { rel: 'preload', as: 'font', type: 'font/woff2', href: `./${file}`, crossorigin: '' },
            injectTo: 'head' as const,
          };
        });
      },
    },
  };
}

export default defineConfig({
  plugins: [react(), preloadFirstScreenFaces()],
  base: './',
  resolve: {
    // The map draws land units only: it loads milsymbol's core and its ground icons, not the whole
    // library (the package's entry registers every symbol set; its exports map hides the parts).
    alias: [{ find: /^milsymbol\/src\//, replacement: fileURLToPath(new URL('node_modules/milsymbol/src/', import.meta.url)) }],
  },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 1500,
    rolldownOptions: {
      // gallery.html: development page of the tactical map, built for its browser test, never linked.
      input: {
        main: fileURLToPath(new URL('index.html', import.meta.url)),
        gallery: fileURLToPath(new URL('gallery.html', import.meta.url)),
      },
    },
  },
  server: { port: 5173, strictPort: true },
  test: {
    environment: 'jsdom',
    globals: true,
    include: ['tests/**/*.test.{ts,tsx}', 'src/**/*.test.{ts,tsx}'],
    setupFiles: ['tests/setup.ts'],
    // The suite shares two cores with the browser and window tests under ctest; generous limits keep a
    // slow moment from reading as a failure.
    testTimeout: 30_000,
  },
});
