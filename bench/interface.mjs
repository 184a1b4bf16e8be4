#!/usr/bin/env node
// Interface figures: the main bundle's size (minified, gzipped; the lazily loaded chunks apart) and the
// time from navigation to the first scenario card painted, in Chromium against a local sidecar serving the
// built interface. Each figure is printed beside its goal as a ratio (below 1.00 meets the goal).
//
//   node bench/interface.mjs            (after `npm run build` in frontend/ and a sidecar build)
//   VARNOK_SIDECAR_BIN=/path/to/varnok-sidecar RUNS=9 node bench/interface.mjs
import { readFileSync, readdirSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { DIST, launchBrowser, newPage, SIDECAR_URL, startSidecar } from '../frontend/e2e/app-harness.mjs';

const BUNDLE_GOAL_KB = 250;
const FIRST_CARD_GOAL_MS = 300;
const RUNS = Number(process.env.RUNS ?? 7);

const gzKB = (file) => gzipSync(readFileSync(file), { level: 9 }).length / 1024;

function bundleFigures() {
  const html = readFileSync(join(DIST, 'index.html'), 'utf8');
  // The entry script and the chunks it imports statically (announced as module preloads) load up front.
  const entry = [...html.matchAll(/(?:src|href)="\.?\/?(assets\/[^"]+\.js)"/g)].map((m) => m[1]);
  const styles = [...html.matchAll(/href="\.?\/?(assets\/[^"]+\.css)"/g)].map((m) => m[1]);
  const all = readdirSync(join(DIST, 'assets')).filter((name) => name.endsWith('.js'));
  const lazy = all.filter((name) => !entry.some((e) => e.endsWith(name)));
  return {
    mainJs: entry.reduce((sum, f) => sum + gzKB(join(DIST, f)), 0),
    mainCss: styles.reduce((sum, f) => sum + gzKB(join(DIST, f)), 0),
    lazy: lazy.map((name) => ({ name, kb: gzKB(join(DIST, 'assets', name)) })),
  };
}

// One navigation in a fresh context (empty cache): when the first card's title was painted, and where the
// time went on the way (main script received, scenario list received), all from navigation start.
async function firstCard(browser, headers = null) {
  const { page, context } = await newPage(browser);
  if (headers) await context.setExtraHTTPHeaders(headers);
  // A new context opens a new browser window, and Chromium loads that window's own pages (the address
  // bar's popup) for about a second afterwards, competing for the same two cores. A user's window is
  // already open when they navigate, so the navigation waits until the window has settled.
  await page.goto('about:blank');
  await page.waitForTimeout(1500);
  await page.goto(`${SIDECAR_URL}/`);
  const figures = await page.evaluate(
    () =>
      new Promise((done) => {
        new PerformanceObserver((list) => {
          const entry = list.getEntries().find((e) => e.identifier === 'scenario-card');
          if (!entry) return;
          const resources = performance.getEntriesByType('resource');
          const end = (test) => resources.find((r) => test(r.name))?.responseEnd ?? NaN;
          done({
            card: entry.renderTime || entry.loadTime,
            script: Math.max(...resources.filter((r) => r.initiatorType === 'script' || r.initiatorType === 'link').filter((r) => r.name.endsWith('.js')).map((r) => r.responseEnd)),
            list: end((name) => name.endsWith('/api/scenarios')),
          });
        }).observe({ type: 'element', buffered: true });
      }),
  );
  await context.close();
  return figures;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const bundle = bundleFigures();
console.log(`main bundle JS (gzip)   ${bundle.mainJs.toFixed(1)} KB   goal ${BUNDLE_GOAL_KB} KB   ratio ${(bundle.mainJs / BUNDLE_GOAL_KB).toFixed(2)}`);
console.log(`main styles CSS (gzip)  ${bundle.mainCss.toFixed(1)} KB`);
for (const chunk of bundle.lazy) console.log(`lazy chunk ${chunk.name} (gzip) ${chunk.kb.toFixed(1)} KB`);

const sidecar = await startSidecar();
const browser = await launchBrowser();
try {
  await firstCard(browser); // the browser's own first start-up is not the page's
  const runs = [];
  for (let i = 0; i < RUNS; i += 1) runs.push(await firstCard(browser));
  const cards = runs.map((r) => r.card);
  const mid = median(cards);
  console.log(`first card painted, median of ${RUNS}   ${mid.toFixed(0)} ms   goal ${FIRST_CARD_GOAL_MS} ms   ratio ${(mid / FIRST_CARD_GOAL_MS).toFixed(2)}`);
  console.log(`first card painted, range          ${Math.min(...cards).toFixed(0)}–${Math.max(...cards).toFixed(0)} ms`);
  console.log(`  main script received (median)    ${median(runs.map((r) => r.script)).toFixed(0)} ms`);
  console.log(`  scenario list received (median)  ${median(runs.map((r) => r.list)).toFixed(0)} ms`);
  // The same navigations with the sidecar's responses compressed by gzip rather than brotli, which shows
  // how much of the time goes to compressing the files on every request.
  const gzipRuns = [];
  for (let i = 0; i < RUNS; i += 1) gzipRuns.push(await firstCard(browser, { 'Accept-Encoding': 'gzip, deflate' }));
  const gzipMid = median(gzipRuns.map((r) => r.card));
  console.log(`first card painted, gzip only      ${gzipMid.toFixed(0)} ms   goal ${FIRST_CARD_GOAL_MS} ms   ratio ${(gzipMid / FIRST_CARD_GOAL_MS).toFixed(2)}   (to the brotli run ${(gzipMid / mid).toFixed(2)})`);
  console.log(`  main script received (median)    ${median(gzipRuns.map((r) => r.script)).toFixed(0)} ms`);
  console.log(`  scenario list received (median)  ${median(gzipRuns.map((r) => r.list)).toFixed(0)} ms`);
  console.log(`machine load average (1 min)       ${loadavg()[0].toFixed(2)} on ${cpus().length} cores`);
} finally {
  await browser.close();
  await sidecar.stop();
}
